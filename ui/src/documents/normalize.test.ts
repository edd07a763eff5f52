import { beforeEach, describe, expect, it } from "vitest";
import { setPrefs } from "../prefs";
import { normalizePage } from "./normalize";

const png = "data:image/png;base64,iVBORw0KGgo=";

function loadFrame(raw: Record<string, unknown>) {
  return normalizePage({ frames: [raw] }, new Set()).frames[0];
}

beforeEach(() => setPrefs({ fontSize: 28, lang: undefined, fontKey: undefined }));

describe("normalizePage: frames", () => {
  it.each([
    ["48", 28],
    [5000, 1000],
    [-3, 1],
    [undefined, 28],
  ])("reads fontSize %j as %j", (fontSize, expected) => {
    expect(loadFrame({ fontSize }).fontSize).toBe(expected);
  });

  it("fills every missing field from the defaults and keeps unknown keys", () => {
    const frame = loadFrame({ custom: { a: 1 } });
    expect(frame).toMatchObject({
      kind: "text", x: 100, y: 100, width: 500, height: 240, text: "", fontKey: "noto-nastaliq", lang: "ur",
      dir: "rtl", align: "right", bold: false, color: "#1a1714", fill: "transparent", borderColor: "#e3dccf",
      lineHeight: 1.7, letterSpacing: 0, borderWidth: 0, isPageFrame: false, custom: { a: 1 },
    });
    expect(["rotation", "html", "src", "fit", "shape"].filter((key) => key in frame)).toEqual([]);
  });

  it("clamps geometry and spacing and drops bad values to their fallbacks", () => {
    const frame = loadFrame({
      x: -99999, y: "3", width: 0, height: 1e9, rotation: 720, lineHeight: 0.1, letterSpacing: -500,
      borderWidth: 999, fontKey: "k".repeat(200), align: "middle", bold: "true", italic: 1, underline: true,
    });
    expect(frame).toMatchObject({
      x: -20000, y: 100, width: 1, height: 20000, rotation: 360, lineHeight: 0.5, letterSpacing: -100,
      borderWidth: 200, fontKey: "noto-nastaliq", align: "right", bold: false, italic: false, underline: true,
    });
  });

  it.each([
    [{ color: " #abc ", fill: "url(x)", borderColor: "rgb(1,2,3) url(x)" }, { color: "#abc", fill: "transparent", borderColor: "#e3dccf" }],
    [{ kind: "blob", shape: "blob" }, { kind: "text", shape: "blob" }],
    [{ kind: "shape", shape: "blob" }, { kind: "shape", shape: "rect" }],
    [{ kind: "shape", shape: "heart-broken" }, { kind: "shape", shape: "heart-broken" }],
    [{ lang: "en" }, { lang: "en", dir: "ltr" }],
    [{ lang: "xx" }, { lang: "ur", dir: "rtl" }],
    [{ lang: "ar-h", dir: "ltr" }, { lang: "ar", dir: "ltr" }],
    [{ kind: "image", src: png, fit: "contain" }, { kind: "image", src: png, fit: "contain" }],
  ])("repairs %j", (raw, expected) => {
    expect(loadFrame(raw)).toMatchObject(expected);
  });

  it.each([
    [{ kind: "image", src: "https://e.x/p.png" }],
    [{ kind: "image", src: "data:text/html;base64,PHNjcmlwdD4=" }],
    [{ kind: "image", src: "data:image/png;base64,abc\"onerror" }],
    [{ kind: "text", src: png }],
  ])("drops a picture source that is not an accepted data URL: %j", (raw) => {
    const frame = loadFrame({ ...raw, fit: "stretch" });
    expect("src" in frame || "fit" in frame).toBe(false);
  });

  it("sanitises markup and drops markup that is not a string", () => {
    expect(loadFrame({ html: '<div onclick="x()">a<script>b</script></div>' }).html).toBe("<div>a</div>");
    expect("html" in loadFrame({ html: 42 })).toBe(false);
  });

  it("keeps isPageFrame and linkedTo as they stand", () => {
    expect(loadFrame({ isPageFrame: true, linkedTo: "frame-9" })).toMatchObject({ isPageFrame: true, linkedTo: "frame-9" });
  });
});

describe("normalizePage: pages and ids", () => {
  it("repairs page geometry, margin and frames", () => {
    const page = normalizePage({ width: 10, height: "x", margin: null, frames: [null, 3, {}], pageNumber: { value: 2, style: "decimal" }, note: "kept" }, new Set());
    expect(page).toMatchObject({ width: 50, height: 1123, margin: 0, pageNumber: { value: 2, style: "decimal" }, note: "kept" });
    expect(page.frames).toHaveLength(1);
    expect("margin" in normalizePage({}, new Set())).toBe(false);
  });

  it("reads a page that is not an object as an empty page", () => {
    const page = normalizePage("junk", new Set());
    expect(page).toMatchObject({ width: 794, height: 1123, frames: [] });
    expect(page.id).toMatch(/^page-\d+$/);
  });

  it("keeps the first occurrence of an id and replaces later ones across pages and frames", () => {
    const used = new Set<string>();
    const first = normalizePage({ id: "a", frames: [{ id: "f" }, { id: "f" }, { id: "a" }] }, used);
    const second = normalizePage({ id: "f", frames: [{ id: "x".repeat(100) }, { id: "y".repeat(99) }, { id: "" }] }, used);
    expect(first.id).toBe("a");
    expect(first.frames[0].id).toBe("f");
    expect(first.frames[1].id).toMatch(/^frame-\d+$/);
    expect(first.frames[2].id).toMatch(/^frame-\d+$/);
    expect(second.id).toMatch(/^page-\d+$/);
    expect(second.frames.map((frame) => frame.id)).toEqual([
      expect.stringMatching(/^frame-\d+$/),
      "y".repeat(99),
      expect.stringMatching(/^frame-\d+$/),
    ]);
    const ids = [first, second].flatMap((page) => [page.id, ...page.frames.map((frame) => frame.id)]);
    expect(new Set(ids).size).toBe(ids.length);
  });
});
