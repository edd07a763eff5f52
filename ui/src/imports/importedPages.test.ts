import { describe, expect, it } from "vitest";
import { findTextBreak, importBaseName, importTextFrame, paginateParagraphs } from "./importedPages";
import { countWords } from "./inpageImport";

describe("paginateParagraphs", () => {
  it("cuts a 3000-unit paragraph into pages of at most 966 units after the last sentence end or space", () => {
    // Sentences of varying length, so the cuts fall at different places on each page.
    let paragraph = "";
    for (let i = 0; paragraph.length < 3000; i++) paragraph += "ک".repeat(40 + (i * 37) % 90) + (i % 3 === 0 ? "۔ " : " ");
    paragraph = paragraph.slice(0, 3000);
    const pages = paginateParagraphs([paragraph], 28);
    expect(pages.length).toBeGreaterThan(3);
    let rest = paragraph;
    for (const page of pages.slice(0, -1)) {
      expect(page.length).toBeLessThanOrEqual(966);
      const cut = findTextBreak(rest, 966);
      expect(page).toBe(rest.slice(0, cut).trim());
      expect(cut).toBeGreaterThan(483);
      expect(/[۔ ]$/.test(rest.slice(0, cut))).toBe(true);
      rest = rest.slice(cut).trim();
    }
    expect(pages[pages.length - 1]).toBe(rest);
  });

  it("fills a page by its budget, half a line per paragraph break, and keeps empty paragraphs", () => {
    // At 28 px a page holds 966 units; each paragraph costs its length plus 23.
    const paragraph = "ا".repeat(290);
    const three = [paragraph, paragraph, paragraph].join("\n");
    // 3 × 313 = 939: 27 units of room, enough for "ب" (24) but not for 4 letters more (28).
    expect(paginateParagraphs([paragraph, paragraph, paragraph, "ب"], 28)).toEqual([three + "\nب"]);
    expect(paginateParagraphs([paragraph, paragraph, paragraph, "ببببب"], 28)).toEqual([three, "ببببب"]);
    expect(paginateParagraphs(["one", "", "two"], 28)).toEqual(["one\n\ntwo"]);
    expect(paginateParagraphs([], 28)).toEqual([""]);
    // A large size still gives at least 200 units a page.
    expect(paginateParagraphs(["x".repeat(450)], 120).map((page) => page.length)).toEqual([200, 200, 50]);
  });

  it("starts a long paragraph on the room left on the current page", () => {
    const first = "ا".repeat(500);
    const long = ("ب".repeat(49) + " ").repeat(30);
    const [page1] = paginateParagraphs([first, long], 28);
    // 966 − (500 + 23) = 443 units remain, more than 200: the cut is made within them.
    expect(page1.split("\n")[1].length).toBeLessThanOrEqual(443);
    expect(page1.startsWith(first + "\n")).toBe(true);
  });
});

describe("findTextBreak", () => {
  it.each([
    ["sentence end past half", "aaaa aaaa۔ aaaa", 12, 10],
    ["question mark", "aaaaaaa؟aaaa", 10, 8],
    ["space when no sentence end is past half", "a. aaaaa aaaaaa", 12, 9],
    ["the limit when nothing is past half", "a aaaaaaaaaaaaa", 10, 10],
  ])("%s", (_what, text, limit, cut) => {
    expect(findTextBreak(text, limit)).toBe(cut);
  });
});

describe("importBaseName", () => {
  it.each([
    ["/home/a/Report.INP", "Report"],
    ["C:\\docs\\kitab.v2.inp", "kitab.v2"],
    ["/home/a/.inp", "Imported"],
    ["/home/a/", "Imported"],
    ["notes", "notes"],
  ])("%s → %s", (path, name) => expect(importBaseName(path)).toBe(name));
});

describe("imported pages", () => {
  it("builds the main frame of an A4 page inside a 40 px margin", () => {
    const urdu = importTextFrame("متن", "ur", "noto-nastaliq", 28);
    expect(urdu).toMatchObject({ kind: "text", x: 40, y: 40, width: 714, height: 1043, dir: "rtl", align: "right", isPageFrame: true });
    expect(urdu.id).toMatch(/^frame-imp-\d+$/);
    expect(importTextFrame("text", "en", "rubik", 20)).toMatchObject({ dir: "ltr", align: "left" });
    expect(importTextFrame("", "ur", "noto-nastaliq", 28).id).not.toBe(urdu.id);
  });

  it("counts words across paragraphs", () => {
    expect(countWords(["یہ ایک  جملہ", "", "  two\twords "])).toBe(5);
  });
});
