// The ruler above the pages: the page width in centimetres, inches or pixels, counted from the
// right (Urdu) or the left (English) edge; a right click changes both.
//   <Ruler pageWidth={firstPage.width} />
import { useEffect, useMemo, useRef, useState } from "react";
import { useDocumentStore } from "../documents/store";
import { getPref, setPrefs } from "../prefs";
import { rulerTicks, rulerUnits, type RulerUnit } from "./rulerTicks";
import { useViewStore } from "./viewStore";
import "./view.css";

const labelEdgeGap = 8;

function storedUnit(): RulerUnit {
  const unit = getPref<unknown>("rulerUnit");
  return unit === "in" || unit === "px" || unit === "cm" ? unit : "cm";
}

function storedFromRight(): boolean | null {
  const value = getPref<unknown>("rulerFromRight");
  return typeof value === "boolean" ? value : null;
}

/** Unset, the ruler counts the way the first page's text runs. */
function useDocumentRunsRight(): boolean {
  return useDocumentStore((state) => {
    const frames = state.pages[0]?.frames ?? [];
    const frame = frames.find((f) => f.isPageFrame) ?? frames.find((f) => f.kind === "text");
    return !frame || frame.dir === "rtl" || !frame.dir;
  });
}

interface MenuState {
  x: number;
  y: number;
}

function RulerMenu({
  at,
  unit,
  fromRight,
  choose,
  close,
}: {
  at: MenuState;
  unit: RulerUnit;
  fromRight: boolean;
  choose(patch: { unit?: RulerUnit; fromRight?: boolean }): void;
  close(): void;
}) {
  const ref = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const onPointer = (event: MouseEvent) => {
      if (!ref.current?.contains(event.target as Node)) close();
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") close();
    };
    window.addEventListener("mousedown", onPointer, true);
    window.addEventListener("keydown", onKey, true);
    window.addEventListener("blur", close);
    return () => {
      window.removeEventListener("mousedown", onPointer, true);
      window.removeEventListener("keydown", onKey, true);
      window.removeEventListener("blur", close);
    };
  }, [close]);
  const item = (label: string, checked: boolean, onChoose: () => void) => (
    <button key={label} type="button" role="menuitemradio" aria-checked={checked} className="ruler-menu-item" onClick={onChoose}>
      <span className="ruler-menu-check">{checked ? "✓" : ""}</span>
      {label}
    </button>
  );
  return (
    <div
      ref={ref}
      role="menu"
      className="ruler-menu"
      style={{ left: at.x, top: at.y }}
      onMouseDown={(event) => event.preventDefault()}
    >
      <div className="ruler-menu-heading">Ruler units</div>
      {rulerUnits.map((u) => item(u.name, u.unit === unit, () => choose({ unit: u.unit })))}
      <div className="ruler-menu-separator" role="separator" />
      <div className="ruler-menu-heading">Count from</div>
      {item("Right edge (Urdu)", fromRight, () => choose({ fromRight: true }))}
      {item("Left edge (English)", !fromRight, () => choose({ fromRight: false }))}
    </div>
  );
}

export function Ruler({ pageWidth }: { pageWidth: number }) {
  const zoom = useViewStore((state) => state.zoom);
  const runsRight = useDocumentRunsRight();
  const [unit, setUnit] = useState<RulerUnit>(storedUnit);
  const [fromRightSetting, setFromRight] = useState<boolean | null>(storedFromRight);
  const [menu, setMenu] = useState<MenuState | null>(null);
  const fromRight = fromRightSetting ?? runsRight;
  const ticks = useMemo(() => rulerTicks(unit, pageWidth, zoom), [unit, pageWidth, zoom]);
  const width = pageWidth * zoom;
  const unitName = rulerUnits.find((u) => u.unit === unit)?.name ?? "";

  const choose = (patch: { unit?: RulerUnit; fromRight?: boolean }) => {
    if (patch.unit) {
      setUnit(patch.unit);
      setPrefs({ rulerUnit: patch.unit });
    }
    if (patch.fromRight !== undefined) {
      setFromRight(patch.fromRight);
      setPrefs({ rulerFromRight: patch.fromRight });
    }
    setMenu(null);
  };

  return (
    <div
      className="ruler"
      dir="ltr"
      style={{ width }}
      title={`Ruler in ${unitName.toLowerCase()}, counted from the ${fromRight ? "right" : "left"} edge of the page — right-click to change`}
      onContextMenu={(event) => {
        event.preventDefault();
        setMenu({ x: event.clientX, y: event.clientY });
      }}
    >
      {ticks.map((tick, i) => {
        const left = (fromRight ? pageWidth - tick.position : tick.position) * zoom;
        return (
          <span key={i} className={`ruler-tick ruler-tick--${tick.size}`} style={{ left }}>
            {tick.label !== undefined && (
              <span
                className={
                  left < labelEdgeGap ? "ruler-label ruler-label--start" : width - left < labelEdgeGap ? "ruler-label ruler-label--end" : "ruler-label"
                }
              >
                {tick.label}
              </span>
            )}
          </span>
        );
      })}
      <span className={fromRight ? "ruler-unit ruler-unit--left" : "ruler-unit ruler-unit--right"}>{unit}</span>
      {menu && <RulerMenu at={menu} unit={unit} fromRight={fromRight} choose={choose} close={() => setMenu(null)} />}
    </div>
  );
}
