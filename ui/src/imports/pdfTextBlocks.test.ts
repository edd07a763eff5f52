import { describe, expect, it } from "vitest";
import {
  blockToTextFrame,
  groupIntoBlocks,
  groupIntoLines,
  guessTextLanguage,
  medianSize,
  normalizeImportedText,
  type TextItem,
} from "./pdfTextBlocks";

const item = (str: string, x: number, y: number, w: number, rtl = true, size = 20): TextItem => ({ str, x, y, w, size, rtl });

describe("groupIntoLines", () => {
  it("orders a line of three Urdu runs and one English run from the right", () => {
    const lines = groupIntoLines([
      item("Urdu", 100, 101, 60, false),
      item("دوسرا", 260, 100, 80),
      item("پہلا", 350, 100, 80),
      item("تیسرا", 170, 102, 80),
    ]);
    expect(lines).toHaveLength(1);
    expect(lines[0]).toMatchObject({ text: "پہلا دوسرا تیسرا Urdu", rtl: true, left: 100, right: 430, size: 20 });
  });

  it("starts a line when the baseline moves more than half the size, and drops blank text", () => {
    const lines = groupIntoLines([item("one", 10, 100, 30, false), item("two", 10, 111, 30, false), item("  ", 10, 150, 5, false)]);
    expect(lines.map((line) => line.text)).toEqual(["one", "two"]);
    expect(lines.every((line) => !line.rtl)).toBe(true);
  });
});

describe("groupIntoBlocks", () => {
  it("keeps lines 1.5 sizes apart together, splits at 3 sizes, and keeps columns on one baseline apart", () => {
    const blocks = groupIntoBlocks(
      groupIntoLines([
        // right column: two lines 30 px (1.5 sizes) apart, then one 60 px (3 sizes) lower
        item("ایک", 500, 100, 200), item("دو", 500, 130, 200), item("تین", 500, 190, 200),
        // left column, on the baselines of the first two, 250 px to the left
        item("چار", 50, 100.4, 200), item("پانچ", 50, 130, 200),
      ]),
    );
    const texts = blocks.map((block) => block.map((line) => line.text));
    expect(texts).toHaveLength(3);
    expect(texts).toEqual(expect.arrayContaining([["ایک", "دو"], ["تین"], ["چار", "پانچ"]]));
  });

  it("joins runs of one line that are a word space apart", () => {
    const lines = groupIntoLines([item("ایک", 500, 100, 100), item("دو", 390, 100, 100)]);
    expect(lines.map((line) => line.text)).toEqual(["ایک دو"]);
  });
});

describe("language guess and frame", () => {
  it.each([
    ["کتاب ہے", "ur", "noto-nastaliq", "rtl"],
    ["پدر و گل", "fa", "vazirmatn", "rtl"],
    ["كتاب عربي", "ar", "noto-naskh", "rtl"],
    ["Plain English 2024", "en", "rubik", "ltr"],
  ])("%s → %s", (text, lang, fontKey, dir) => {
    expect(guessTextLanguage(text)).toEqual({ lang, fontKey, dir });
  });

  it.each([
    ["presentation forms and direction controls", "\u202B\uFEAD\uFEEE\uFEA9\u200F\u202C", "رود"],
    // codes a writer gave glyphs that stand for no character of their own
    ["control and private-use codes", "ہ\u0003 خواہشیں\u0002\u0001 \u0085\uE0A5کتاب\u{F0012}", "ہ خواہشیں  کتاب"],
    ["tabs and line breaks", "ایک\tدو\r\nتین", "ایک دو  تین"],
  ])("drops %s", (_name, text, expected) => {
    expect(normalizeImportedText(text)).toBe(expected);
  });

  it("uses Urdu yeh and kaf when an Urdu letter is present, and keeps them in Arabic", () => {
    const urdu = blockToTextFrame(groupIntoLines([item("يہ كتاب", 300, 100, 200)]), 794);
    expect(urdu).toMatchObject({ text: "یہ کتاب", lang: "ur", fontKey: "noto-nastaliq", lineHeight: 1.7, isPageFrame: false });
    const arabic = blockToTextFrame(groupIntoLines([item("في كتاب", 300, 100, 200)]), 794);
    expect(arabic).toMatchObject({ text: "في كتاب", lang: "ar", fontKey: "noto-naskh", lineHeight: 1.5 });
  });

  it("places the frame around its lines", () => {
    const frame = blockToTextFrame(groupIntoLines([item("ایک", 300, 100, 200, true, 20), item("دو", 300, 130, 400, true, 24)]), 794);
    // median size 24; top = 100 − 24; bottom = 130 + 14.4; two lines at 24 × 1.5 + 24 = 96 > 68.4
    expect(frame).toMatchObject({ x: 288, y: 76, width: 424, height: 2 * 24 * 1.5 + 24, fontSize: 24, align: "right", dir: "rtl" });
    expect(medianSize([])).toBe(16);
  });
});
