import { describe, expect, it } from "vitest";
import { laidOutLineTexts, layoutWords, type PlacedGlyphs } from "./layoutWords";

describe("the lines the host lays out at given line starts", () => {
  it.each([
    ["a break after a space ends the line before it", "aa bb cc", [3], ["aa", "bb cc"]],
    ["a break after two spaces keeps one", "aa  bb", [4], ["aa ", "bb"]],
    ["a break inside a word cuts there", "aabb", [2], ["aa", "bb"]],
    ["a paragraph's leading spaces are left out", "  aa bb", [], ["aa bb"]],
    ["a break at or before a paragraph's first letter is passed over", "  aa bb", [1, 2], ["aa bb"]],
    ["each paragraph starts a line; blank ones give none", "aa\n \n\nbb", [], ["aa", "bb"]],
    ["a break at a line feed is passed over", "aa\nbb", [2, 3], ["aa", "bb"]],
    ["offsets count characters, not code units", "𝐀𝐀 bb", [3], ["𝐀𝐀", "bb"]],
    ["breaks come in any order and twice", "aa bb cc", [6, 3, 3], ["aa", "bb", "cc"]],
    ["breaks past the end are left out", "aa bb", [3, 40], ["aa", "bb"]],
  ])("%s", (_name, text, breaks, lines) => {
    expect(laidOutLineTexts(text, breaks)).toEqual(lines);
  });
});

const box = { ascent: 50, descent: 20 };
const frame = { x: 100, y: 200, fontKey: "noto-nastaliq", fontSize: 28, dir: "rtl" as const, align: "right" as const };

// "ہم نے" set right to left: glyphs from the left, clusters in UTF-8 bytes (two a letter).
const urduLine: PlacedGlyphs = {
  lines: [{
    glyphs: [
      { cluster: 7, pen_x: 0, x_offset: 0 },
      { cluster: 5, pen_x: 8, x_offset: 0 },
      { cluster: 4, pen_x: 16, x_offset: 0 },
      { cluster: 2, pen_x: 21, x_offset: 1 },
      { cluster: 0, pen_x: 30, x_offset: 0 },
    ],
    width: 40,
    baseline_y: 30,
  }],
};

describe("words placed from the host's glyphs", () => {
  it("spans each word's glyphs, on the line's baseline, in the order of the text", () => {
    const words = layoutWords({ ...frame, text: "ہم نے" }, urduLine, [], box);
    const drawn = { baseline: 230, fontSize: 28 };
    expect(words).toEqual([
      { text: "ہم", x: 120, y: 180, w: 20, h: 70, fontKey: "noto-nastaliq", rtl: true, drawn },
      { text: "نے", x: 100, y: 180, w: 16, h: 70, fontKey: "noto-nastaliq", rtl: true, drawn },
    ]);
  });

  it("finds each line's words after the line starts given", () => {
    const twoLines: PlacedGlyphs = {
      lines: [
        { glyphs: [{ cluster: 0, pen_x: 10, x_offset: 0 }, { cluster: 1, pen_x: 20, x_offset: 0 }], width: 20, baseline_y: 30 },
        { glyphs: [{ cluster: 0, pen_x: 5, x_offset: 0 }, { cluster: 1, pen_x: 15, x_offset: 0 }], width: 25, baseline_y: 77.6 },
      ],
    };
    const words = layoutWords({ ...frame, dir: "ltr", text: "ab cd" }, twoLines, [3], box)!;
    expect(words.map(({ text, x, w, drawn }) => [text, x, w, drawn!.baseline])).toEqual([
      ["ab", 110, 20, 230],
      ["cd", 105, 25, 277.6],
    ]);
    expect(words.every((w) => !w.rtl)).toBe(true);
  });

  it.each([
    ["the text has a line the answer has not", { ...frame, text: "ہم نے" }, [3], urduLine],
    ["a cluster lies past the line's text", { ...frame, text: "ہم" }, [], urduLine],
    ["a glyph is a stand-in font's", { ...frame, text: "ہم نے" }, [], {
      lines: [{ ...urduLine.lines[0], glyphs: urduLine.lines[0].glyphs.map((g, i) => (i === 2 ? { ...g, font: 2 } : g)) }],
    }],
    ["the frame is justified, whose lines may hold tatweels", { ...frame, align: "justify" as const, text: "ہم نے" }, [], urduLine],
  ])("leaves the words to be measured when %s", (_name, source, breaks, layout) => {
    expect(layoutWords(source, layout, breaks, box)).toBeNull();
  });
});
