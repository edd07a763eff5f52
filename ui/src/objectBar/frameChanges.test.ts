import { describe, expect, it } from "vitest";
import type { Frame } from "../documents/model";
import { normalizePage } from "../documents/normalize";
import {
  duplicateOf,
  fillChange,
  geometryChange,
  outlineColorChange,
  outlineShown,
  outlineWidthChange,
  outlineWidthShown,
  rotationChange,
  shapeKindChange,
} from "./frameChanges";

function shape(patch: Partial<Frame> = {}): Frame {
  return {
    id: "frame-9", x: 100, y: 100, width: 220, height: 160, text: "", fontSize: 28, fontKey: "noto-nastaliq", lang: "ur",
    dir: "rtl", bold: false, italic: false, underline: false, align: "right", color: "#1a1714", lineHeight: 1.7,
    letterSpacing: 0, fill: "#5f5f5f", borderWidth: 0, borderColor: "#e3dccf", isPageFrame: false, kind: "shape",
    shape: "rect", ...patch,
  };
}

describe("object bar changes", () => {
  it.each([
    ["a stroke kind for a shape without outline: 3 px in its fill", shapeKindChange(shape(), "line"),
      { shape: "line", borderWidth: 3, borderColor: "#5f5f5f" }],
    ["a stroke kind for a transparent shape: bronze", shapeKindChange(shape({ fill: "transparent" }), "arrow"),
      { shape: "arrow", borderWidth: 3, borderColor: "#87633e" }],
    ["a stroke kind for an outlined shape keeps its outline", shapeKindChange(shape({ borderWidth: 5 }), "line"), { shape: "line" }],
    ["a filled kind", shapeKindChange(shape(), "star"), { shape: "star" }],
    ["No fill on a shape without outline: 2 px in its old fill", fillChange(shape({ fill: "#123456" }), "transparent"),
      { fill: "transparent", borderWidth: 2, borderColor: "#123456" }],
    ["No fill on an outlined shape", fillChange(shape({ borderWidth: 4 }), "transparent"), { fill: "transparent" }],
    ["No fill on a text frame", fillChange(shape({ kind: "text" }), "transparent"), { fill: "transparent" }],
    ["an outline colour makes the outline show", outlineColorChange(shape(), "#ff0000"), { borderColor: "#ff0000", borderWidth: 1 }],
    ["an outline colour keeps a wider outline", outlineColorChange(shape({ borderWidth: 6 }), "#ff0000"), { borderColor: "#ff0000", borderWidth: 6 }],
    ["an outline colour on a bare line: its drawn 3 px", outlineColorChange(shape({ shape: "line" }), "#ff0000"), { borderColor: "#ff0000", borderWidth: 3 }],
    ["outline width 50 is clamped to 20", outlineWidthChange(shape(), "50"), { borderWidth: 20 }],
    ["outline width of a non-number is 0", outlineWidthChange(shape({ borderWidth: 4 }), "abc"), { borderWidth: 0 }],
    ["stroke width 0 on a bare line: 1 px in its drawn colour", outlineWidthChange(shape({ shape: "line" }), "0"),
      { borderWidth: 1, borderColor: "#5f5f5f" }],
    ["W 10", geometryChange("width", "10"), { width: 40 }],
    ["H of a non-number", geometryChange("height", "x"), { height: 40 }],
    ["X of a non-number", geometryChange("x", ""), { x: 0 }],
    ["W 50000 is kept at 20000", geometryChange("width", "50000"), { width: 20000 }],
    ["H 99999999 is kept at 20000", geometryChange("height", "99999999"), { height: 20000 }],
    ["X −30000 is kept at −20000", geometryChange("x", "-30000"), { x: -20000 }],
    ["Y 1e400 (no finite number) counts as 0", geometryChange("y", "1e400"), { y: 0 }],
    ["rotate 720", rotationChange("720"), { rotation: 0 }],
    ["rotate 270", rotationChange("270"), { rotation: -90 }],
    ["rotate −180", rotationChange("-180"), { rotation: 180 }],
  ])("%s", (_what, patch, expected) => {
    expect(patch).toEqual(expected);
  });

  it.each([
    ["x", "-30000"], ["y", "25000.5"], ["width", "50000"], ["height", "99999999"], ["width", "-50"], ["x", "123.4"],
  ] as const)("stores %s %s as a reopened file keeps it", (field, text) => {
    const entered = { ...shape(), ...geometryChange(field, text) };
    const [reopened] = normalizePage({ id: "page-1", frames: [entered] }, new Set()).frames;
    expect(reopened[field]).toBe(entered[field]);
  });

  it("shows a bare line's drawn stroke and a rectangle's own border", () => {
    expect([outlineShown(shape({ shape: "arrow" })), outlineWidthShown(shape({ shape: "arrow" }))]).toEqual(["#5f5f5f", 3]);
    expect([outlineShown(shape({ shape: "arrow", fill: "transparent" })), outlineWidthShown(shape())]).toEqual(["#87633e", 0]);
    expect(outlineShown(shape({ borderColor: "" }))).toBe("#e3dccf");
  });

  it.each([
    ["in the open, 20 px right and down", { x: 100, y: 100 }, { x: 120, y: 120 }],
    ["flush with the right edge: stays flush, 20 px lower", { x: 574, y: 100 }, { x: 574, y: 120 }],
    ["at the bottom right corner", { x: 570, y: 960 }, { x: 574, y: 963 }],
    ["wider than the page: at its left edge", { x: 10, y: 0, width: 900 }, { x: 0, y: 20 }],
  ])("duplicates a shape %s", (_what, place, expected) => {
    const copy = duplicateOf(shape(place), { width: 794, height: 1123 });
    expect({ x: copy.x, y: copy.y }).toEqual(expected);
    expect(copy).not.toHaveProperty("id");
    expect(copy.shape).toBe("rect");
  });
});
