import { beforeEach, describe, expect, it } from "vitest";
import { setPrefs } from "../prefs";
import {
  clampNumber,
  createFrame,
  createFrameOfKind,
  createPage,
  documentText,
  makeNextPage,
  newFrameDefaults,
  nextId,
  normalizeColor,
  raiseIdCounter,
  textToHtml,
  type Page,
} from "./model";

function idNumber(id: string): number {
  return Number(id.slice(id.lastIndexOf("-") + 1));
}

beforeEach(() => setPrefs({ lang: undefined, fontKey: undefined, fontSize: undefined }));

describe("ids", () => {
  it("gives a new page and its main frame consecutive numbers of one counter", () => {
    const page = createPage();
    expect(page.id).toMatch(/^page-\d+$/);
    expect(page.frames[0].id).toBe(`frame-${idNumber(page.id) + 1}`);
  });

  it("raises the counter past the numbered ids of raw pages, never lowering it", () => {
    raiseIdCounter([{ id: "page-7", frames: [{ id: "frame-40" }, null, { id: 12 }] }, "junk"]);
    expect(idNumber(nextId("frame"))).toBeGreaterThanOrEqual(41);
    const before = idNumber(nextId("page"));
    raiseIdCounter([{ id: "page-3" }]);
    expect(idNumber(nextId("page"))).toBe(before + 1);
  });

  it("ignores a number too large to count from, so new ids stay distinct", () => {
    raiseIdCounter([{ id: "page-99999999999999999999" }]);
    const first = nextId("frame");
    expect(nextId("frame")).not.toBe(first);
    expect(idNumber(first)).toBeLessThan(Number.MAX_SAFE_INTEGER);
  });
});

describe("newFrameDefaults", () => {
  it.each([
    [{}, { lang: "ur", dir: "rtl", fontKey: "noto-nastaliq", fontSize: 32, align: "right" }],
    [{ lang: "en" }, { lang: "en", dir: "ltr", fontKey: "noto-sans-arabic", fontSize: 32, align: "left" }],
    [{ lang: "fa-h", fontKey: "amiri", fontSize: "24" }, { lang: "fa", dir: "rtl", fontKey: "amiri", fontSize: 24, align: "right" }],
    [{ lang: "xx", fontKey: "user:My Font", fontSize: 400 }, { lang: "ur", dir: "rtl", fontKey: "user:My Font", fontSize: 400, align: "right" }],
    [{ lang: "ar", fontKey: "zelvor-kufi", fontSize: 401 }, { lang: "ar", dir: "rtl", fontKey: "amiri", fontSize: 32, align: "right" }],
    [{ fontKey: "no-such-font", fontSize: 0 }, { lang: "ur", dir: "rtl", fontKey: "noto-nastaliq", fontSize: 32, align: "right" }],
    [{ fontSize: null }, { lang: "ur", dir: "rtl", fontKey: "noto-nastaliq", fontSize: 32, align: "right" }],
  ])("with preferences %j", (prefs, expected) => {
    setPrefs(prefs);
    expect(newFrameDefaults()).toEqual(expected);
  });
});

describe("frame constructors", () => {
  it("writes a new text frame with its keys in file order", () => {
    expect(Object.keys(createFrame())).toEqual([
      "id", "x", "y", "width", "height", "text", "fontSize", "fontKey", "lang", "dir", "bold", "italic",
      "underline", "align", "color", "lineHeight", "letterSpacing", "fill", "borderWidth", "borderColor",
      "isPageFrame", "kind",
    ]);
  });

  it("places a main frame inside the default margin and a free frame at 100, 100", () => {
    const main = createFrame({ fillPage: true });
    const free = createFrame();
    expect([main.x, main.y, main.width, main.height, main.isPageFrame]).toEqual([40, 40, 714, 1043, true]);
    expect([free.x, free.y, free.width, free.height, free.isPageFrame]).toEqual([100, 100, 500, 240, false]);
  });

  it.each([
    ["text", { kind: "text", borderWidth: 0, fill: "transparent" }],
    ["image", { kind: "image", fit: "cover", borderWidth: 0 }],
    ["shape", { kind: "shape", shape: "rect", fill: "#9a6b3f", borderWidth: 0 }],
  ] as const)("makes a %s frame of at least 24 × 24 px", (kind, expected) => {
    const frame = createFrameOfKind(kind, { x: 5, y: 6, width: 3, height: 300 });
    expect(frame).toMatchObject({ ...expected, x: 5, y: 6, width: 24, height: 300, isPageFrame: false, text: "" });
  });

  it("lays the patch over everything else", () => {
    const frame = createFrameOfKind("shape", { x: 0, y: 0, width: 50, height: 50 }, { shape: "heart", fill: "#d9342b" });
    expect([frame.shape, frame.fill]).toEqual(["heart", "#d9342b"]);
  });
});

describe("makeNextPage", () => {
  it("copies size, margin, the next number and the main frame's style, with empty text", () => {
    const page: Page = {
      ...createPage(),
      width: 559,
      height: 794,
      margin: 30,
      pageNumber: { value: 4, style: "persian" },
    };
    page.frames = [
      createFrameOfKind("image", { x: 1, y: 1, width: 50, height: 50 }),
      { ...page.frames[0], x: 30, y: 30, width: 499, height: 734, fontKey: "amiri", fontSize: 20, lang: "ar", bold: true, color: "#123456", lineHeight: 2, text: "old", html: "<div>old</div>" },
    ];
    const next = makeNextPage(page);
    expect(next.id).not.toBe(page.id);
    expect(next).toMatchObject({ width: 559, height: 794, margin: 30, pageNumber: { value: 5, style: "persian" } });
    expect(next.frames).toHaveLength(1);
    expect(next.frames[0]).toMatchObject({
      isPageFrame: true, x: 30, y: 30, width: 499, height: 734, fontKey: "amiri", fontSize: 20, lang: "ar",
      bold: true, color: "#123456", lineHeight: 2, text: "", html: "",
    });
  });

  it("leaves margin and number absent when the page has none", () => {
    const next = makeNextPage({ ...createPage(), frames: [] });
    expect("margin" in next || "pageNumber" in next).toBe(false);
    expect(next.frames[0]).toMatchObject({ isPageFrame: true, x: 40, width: 714 });
  });
});

describe("textToHtml", () => {
  it("writes one escaped div per line and a line break for an empty line", () => {
    expect(textToHtml("a\n\n<b>")).toBe("<div>a</div><div><br></div><div>&lt;b&gt;</div>");
    expect(textToHtml("")).toBe("<div><br></div>");
    expect(textToHtml(`"x" & 'y'`)).toBe(`<div>"x" &amp; 'y'</div>`);
  });
});

describe("clampNumber and normalizeColor", () => {
  it.each([
    [5000, 1000],
    [-3, 1],
    [12.5, 12.5],
    ["48", 7],
    [null, 7],
    [Number.NaN, 7],
    [Number.POSITIVE_INFINITY, 7],
  ])("clamps %j into [1, 1000] with fallback 7", (value, expected) => {
    expect(clampNumber(value, 7, 1, 1000)).toBe(expected);
  });

  it.each([
    ["  #AbC  ", "#AbC"],
    ["rebeccapurple", "rebeccapurple"],
    ["rgba(10, 20, 30, 0.5)", "rgba(10, 20, 30, 0.5)"],
    ["hsl(120 50% 50% / 10%)", "hsl(120 50% 50% / 10%)"],
    ["url(https://e.x/p.png)", "#fff"],
    ["#12", "#fff"],
    ["red;background:url(x)", "#fff"],
    ["var(--x)", "#fff"],
    [42, "#fff"],
  ])("reads colour %j", (value, expected) => {
    expect(normalizeColor(value, "#fff")).toBe(expected);
  });
});

describe("documentText", () => {
  it("writes JSON indented by two spaces, or compact", () => {
    const file = { version: 1 as const, pages: [] };
    expect(documentText(file)).toBe('{\n  "version": 1,\n  "pages": []\n}');
    expect(documentText(file, "compact")).toBe('{"version":1,"pages":[]}');
  });
});
