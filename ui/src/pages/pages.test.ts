import { describe, expect, it } from "vitest";
import { normalizeAngle, resizedRectangle, rotatedAngle } from "./frameGeometry";
import { pictureFrameSize } from "./insertFrames";
import { formatPageNumber } from "./pageNumber";

const box = { x: 100, y: 100, width: 100, height: 100 };

describe("resizing frames", () => {
  it.each([
    { handle: "w", dx: 90, dy: 0, rotation: 0, expected: { x: 176, y: 100, width: 24, height: 100 } },
    { handle: "e", dx: 30, dy: 50, rotation: 0, expected: { x: 100, y: 100, width: 130, height: 100 } },
    { handle: "nw", dx: -20, dy: -10, rotation: 0, expected: { x: 80, y: 90, width: 120, height: 110 } },
    { handle: "s", dx: 0, dy: -200, rotation: 0, expected: { x: 100, y: 100, width: 100, height: 24 } },
    // turned a quarter, the frame's own width runs down the screen
    { handle: "e", dx: 0, dy: 40, rotation: 90, expected: { x: 100, y: 100, width: 140, height: 100 } },
    { handle: "e", dx: 40, dy: 0, rotation: 90, expected: { x: 100, y: 100, width: 100, height: 100 } },
  ] as const)("$handle by ($dx, $dy) at $rotation°", ({ handle, dx, dy, rotation, expected }) => {
    expect(resizedRectangle(box, handle, dx, dy, rotation)).toEqual(expected);
  });
});

describe("rotating frames", () => {
  it.each([
    [190, -170],
    [-180, 180],
    [540, 180],
    [-0, 0],
    [360, 0],
  ])("normalises %f° to %f°", (angle, expected) => {
    expect(Object.is(normalizeAngle(angle), expected)).toBe(true);
  });

  it("turns by the pointer's angle, whole degrees or 15° steps with Shift, continuing past 180° from −179°", () => {
    expect(rotatedAngle(10, 0, 22.4, false)).toBe(32);
    expect(rotatedAngle(10, 0, 22.4, true)).toBe(30);
    expect(rotatedAngle(170, 0, 11, false)).toBe(-179);
  });
});

describe("picture frame size", () => {
  const a4 = { width: 794, height: 1123 };
  it.each([
    { natural: { width: 3000, height: 1000 }, expected: { width: 476, height: 159 } },
    { natural: { width: 1000, height: 3000 }, expected: { width: 187, height: 562 } },
    { natural: { width: 200, height: 100 }, expected: { width: 200, height: 100 } },
    { natural: { width: 0, height: 0 }, expected: { width: 320, height: 220 } },
  ])("$natural.width × $natural.height on A4", ({ natural, expected }) => {
    expect(pictureFrameSize(natural, a4)).toEqual(expected);
  });

  it("keeps an unknown size inside a small page", () => {
    expect(pictureFrameSize({ width: 0, height: 0 }, { width: 400, height: 300 })).toEqual({ width: 240, height: 150 });
  });
});

describe("page numbers", () => {
  it.each([
    [12, "persian", "۱۲"],
    [305, "arabic-indic", "٣٠٥"],
    [7, "decimal", "7"],
  ])("%i in %s digits is %s", (value, style, text) => {
    expect(formatPageNumber(value, style)).toBe(text);
  });
});

describe("Insert Text Frame", () => {
  it("adds a selected 360 × 200 text frame centred on the active page", async () => {
    const { useDocumentStore } = await import("../documents/store");
    const { insertTextFrame } = await import("./insertFrames");
    useDocumentStore.getState().newDocument();
    insertTextFrame();
    const { pages, selectedFrameId, past } = useDocumentStore.getState();
    const added = pages[0].frames[1];
    expect(added).toMatchObject({ kind: "text", x: 217, y: 462, width: 360, height: 200, isPageFrame: false });
    expect(selectedFrameId).toBe(added.id);
    expect(past).toHaveLength(1);
  });
});

describe("print preview of a text frame", () => {
  const plain = { kind: "text", align: "right", fontKey: "noto-nastaliq", html: "<div>اردو</div>" } as never;

  it("keeps the read-only editor in the browser edition", async () => {
    const { showsVectorPreview } = await import("./previewChoice");
    expect(showsVectorPreview(plain)).toBe(false);
  });

  it.each([
    [{}, true],
    [{ html: "<ul><li>اردو</li></ul>" }, false],
    [{ align: "justify", fontKey: "nafees-naskh" }, false],
    [{ align: "justify", fontKey: "jameel-noori-nastaleeq" }, false],
    [{ align: "justify", fontKey: "noto-nastaliq" }, true],
  ])("on the desktop draws %o as outlines: %s", async (patch, vector) => {
    const { installHostDouble } = await import("../testing/hostDouble");
    const { showsVectorPreview } = await import("./previewChoice");
    const double = installHostDouble();
    try {
      expect(showsVectorPreview({ ...(plain as object), ...patch } as never)).toBe(vector);
    } finally {
      double.uninstall();
    }
  });
});
