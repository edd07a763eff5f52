// Insert ▸ Shape: the catalogue in its four groups, each row drawn with its own shape.
import { Fragment } from "react";
import { ShapeIcon } from "../icons/colorIcons";
import { AppMenuItem, AppSubmenu, MenuHeading, MenuSeparator } from "../shell/menus/menuBlocks";
import { shapeCatalogue, shapeGroups, type ShapeEntry } from "./catalogue";
import { insertShape } from "./insertShape";
import { ShapePreview } from "./ShapePreview";

function iconSize(entry: ShapeEntry): { width: number; height: number } {
  if (entry.kind === "dot") return { width: 8, height: 8 };
  if (entry.group === "Hearts") return { width: 18, height: 16 };
  if (["crescent", "ellipse", "star", "star-eight"].includes(entry.kind)) return { width: 16, height: 16 };
  return { width: 22, height: 16 };
}

function ShapeMenuIcon({ entry }: { entry: ShapeEntry }) {
  const size = iconSize(entry);
  const sketched = entry.kind === "heart-sketch";
  const outlined = entry.borderWidth > 0;
  const colour = entry.group === "Hearts" ? "#d9342b" : "#4a4a4a";
  return (
    <span className="shape-menu-icon" style={{ display: "inline-block", ...size }}>
      <ShapePreview
        kind={entry.kind}
        {...size}
        fill={colour}
        borderWidth={sketched ? 1.5 : outlined ? 2 : 0}
        borderColor={colour}
      />
    </span>
  );
}

export function ShapeMenu() {
  return (
    <AppSubmenu label="Shape" icon={<ShapeIcon />} hint="Insert a shape, line, arrow or symbol">
      {shapeGroups.map((group, index) => (
        <Fragment key={group}>
          {index > 0 && <MenuSeparator />}
          <MenuHeading>{group}</MenuHeading>
          {shapeCatalogue
            .filter((entry) => entry.group === group)
            .map((entry) => (
              <AppMenuItem
                key={entry.kind}
                icon={<ShapeMenuIcon entry={entry} />}
                hint={`Insert ${entry.label.toLowerCase()} in the middle of the page`}
                onSelect={() => insertShape(entry.kind)}
              >
                {entry.label}
              </AppMenuItem>
            ))}
        </Fragment>
      ))}
    </AppSubmenu>
  );
}
