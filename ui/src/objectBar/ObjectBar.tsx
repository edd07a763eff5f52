// The strip of controls for the selected frame: shape type, duplicate, picture fit and
// replacement, fill and outline, position, size, rotation and delete. Every change is one
// undo step of the document.
import { useShallow } from "zustand/react/shallow";
import type { Frame, Page, ShapeKind } from "../documents/model";
import { useDocumentStore } from "../documents/store";
import { ColorButton } from "../controls/ColorButton";
import { pickPicture } from "../pages/insertFrames";
import { shapeCatalogue } from "../shapes/catalogue";
import {
  duplicateOf,
  fillChange,
  geometryChange,
  isStrokeShapeFrame,
  outlineColorChange,
  outlineShown,
  outlineWidthChange,
  outlineWidthShown,
  rotationChange,
  shapeKindChange,
} from "./frameChanges";
import { ObjectBarNumberField } from "./ObjectBarNumberField";
import "./objectBar.css";

const rotateTip =
  "Rotation in degrees, clockwise (−180 to 180). You can also drag the round handle above the object; hold Shift to snap to 15°.";

function heading(frame: Frame | undefined): string {
  if (frame?.kind === "image") return "Image";
  if (frame?.kind === "shape") return "Shape";
  return "Frame";
}

function useSelection(): { page?: Page; frame?: Frame } {
  return useDocumentStore(
    useShallow((state) => {
      const located = state.getSelectedFrame();
      return { page: located?.page, frame: located?.frame };
    }),
  );
}

export function ObjectBar() {
  const { page, frame } = useSelection();
  const store = useDocumentStore.getState;
  const change = (patch: Partial<Frame>) => {
    if (page && frame) store().updateFrame(page.id, frame.id, patch, true);
  };
  const none = !frame;
  const isShape = frame?.kind === "shape";
  const isPicture = frame?.kind === "image";
  const stroke = !!frame && isStrokeShapeFrame(frame);
  const turnable = !!frame && !frame.isPageFrame;
  return (
    <div className="object-bar varqel-chrome" role="toolbar" aria-label="Object bar" dir="ltr" data-testid="object-bar">
      <strong className="object-bar-heading">{heading(frame)}</strong>
      {isShape && frame && page && (
        <>
          <label className="object-bar-field">
            <span>Shape type</span>
            <select
              aria-label="Shape type"
              value={frame.shape ?? "rect"}
              onChange={(event) => change(shapeKindChange(frame, event.target.value as ShapeKind))}
            >
              {shapeCatalogue.map((entry) => (
                <option key={entry.kind} value={entry.kind}>
                  {entry.label}
                </option>
              ))}
            </select>
          </label>
          <button
            type="button"
            className="object-bar-button"
            onClick={() => {
              const copy = duplicateOf(frame, page);
              store().addFrameAt(page.id, copy.kind, copy, copy);
            }}
          >
            Duplicate
          </button>
        </>
      )}
      {isPicture && frame && (
        <>
          {(["cover", "contain"] as const).map((fit) => (
            <button
              key={fit}
              type="button"
              className="object-bar-button"
              aria-pressed={(frame.fit ?? "cover") === fit}
              title={fit === "cover" ? "Fill the frame (crop)" : "Fit whole image"}
              onClick={() => change({ fit })}
            >
              {fit}
            </button>
          ))}
          <button
            type="button"
            className="object-bar-button"
            onClick={async () => {
              const picture = await pickPicture();
              if (picture && page) store().updateFrame(page.id, frame.id, { src: picture.src }, true);
            }}
          >
            Replace…
          </button>
        </>
      )}
      {!stroke && (
        <ColorButton
          title={isShape ? "Fill color" : "Background color"}
          value={frame?.fill || "transparent"}
          allowTransparent
          disabled={none}
          onChange={(color) => frame && change(fillChange(frame, color))}
        />
      )}
      <span className="object-bar-group">
        <span className="object-bar-label">{isShape ? "Shape outline" : "Border"}</span>
        <ColorButton
          title={isShape ? "Outline color" : "Border color"}
          value={frame ? outlineShown(frame) : "#e3dccf"}
          disabled={none}
          onChange={(color) => frame && change(outlineColorChange(frame, color))}
        />
        <ObjectBarNumberField
          label={stroke ? "Stroke width" : "Border width"}
          value={frame ? outlineWidthShown(frame) : 0}
          min={stroke ? 1 : 0}
          max={20}
          disabled={none}
          onCommit={(text) => frame && change(outlineWidthChange(frame, text))}
        />
      </span>
      <span className="object-bar-group">
        {(["x", "y", "width", "height"] as const).map((field) => (
          <ObjectBarNumberField
            key={field}
            label={field === "x" ? "X" : field === "y" ? "Y" : field === "width" ? "W" : "H"}
            value={frame ? frame[field] : 0}
            min={field === "width" || field === "height" ? 40 : undefined}
            disabled={none}
            onCommit={(text) => change(geometryChange(field, text))}
          />
        ))}
      </span>
      {turnable && frame && page && (
        <span className="object-bar-group">
          <ObjectBarNumberField label="Rotate" value={frame.rotation ?? 0} min={-180} max={180} unit="°" title={rotateTip} onCommit={(text) => change(rotationChange(text))} />
          <button type="button" className="object-bar-button" onClick={() => change(rotationChange(String((frame.rotation ?? 0) - 90)))}>
            Rotate left 90°
          </button>
          <button type="button" className="object-bar-button" onClick={() => change(rotationChange(String((frame.rotation ?? 0) + 90)))}>
            Rotate right 90°
          </button>
          <button type="button" className="object-bar-button object-bar-delete" onClick={() => store().removeFrame(page.id, frame.id)}>
            Delete
          </button>
        </span>
      )}
    </div>
  );
}

/** The editor shows the bar while Layout Controls is on or an object other than a main frame is selected. */
export function useObjectBarShown(objectBarOpen: boolean): boolean {
  const objectSelected = useDocumentStore((state) => {
    const located = state.getSelectedFrame();
    return !!located && !located.frame.isPageFrame;
  });
  return objectBarOpen || objectSelected;
}
