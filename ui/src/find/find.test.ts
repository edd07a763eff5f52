import { beforeEach, describe, expect, it, vi } from "vitest";
import { createPage, textToHtml, type Page } from "../documents/model";
import { useDocumentStore } from "../documents/store";
import { counterText } from "./FindBar";
import { defaultFindOptions, foldFindText, isWordChar, type FindOptions } from "./fold";
import { findInText, findMatches, replaceAllMatches, replaceMatch } from "./findText";
import { useFindStore } from "./findStore";
import { noMatches, searchDocument } from "./searchIndex";

const store = () => useDocumentStore.getState();
const bare: FindOptions = { ignoreAerab: false, flexible: false, caseSensitive: false, wholeWord: false };
const spans = (text: string, query: string, options: Partial<FindOptions> = {}) =>
  findInText(text, query, { ...defaultFindOptions, ...options }).map(({ start, end }) => text.slice(start, end));

function loadTexts(texts: string[]): Page[] {
  const pages = texts.map((text) => {
    const page = createPage();
    page.frames[0] = { ...page.frames[0], text, html: textToHtml(text) };
    return page;
  });
  store().loadDocument({ pages }, null, "Test");
  return store().pages;
}

const texts = () => store().pages.map((page) => page.frames[0].text);

describe("folding", () => {
  it("maps each folded unit to where it came from, ending with the text's length", () => {
    const folded = (text: string, options: FindOptions) => {
      const { text: foldedText, map } = foldFindText(text, options);
      return { text: foldedText, map: Array.from(map) };
    };
    expect(folded("کِتـاب", defaultFindOptions)).toEqual({ text: "کتاب", map: [0, 2, 4, 5, 6] });
    expect(folded("Ab", bare)).toEqual({ text: "ab", map: [0, 1, 2] });
    expect(folded("a😀B", bare)).toEqual({ text: "a😀b", map: [0, 1, 1, 3, 4] });
    expect(foldFindText("Ab", { ...bare, caseSensitive: true }).text).toBe("Ab");
  });

  it("folds similar letters and digits only with Similar letters, aerab only with Ignore aerab", () => {
    const folded = (text: string, options: Partial<FindOptions>) => foldFindText(text, { ...bare, ...options }).text;
    expect(folded("يكةأئ٣۳", { flexible: true })).toBe("یکہاء33");
    expect(folded("يكةأئ٣۳", { ignoreAerab: true })).toBe("يكةأئ٣۳");
    expect(folded("بَ", { flexible: true })).toBe("بَ");
    expect(folded("بَـ", { ignoreAerab: true })).toBe("بـ");
  });

  it("keeps one unit per letter whose lower case is longer", () => {
    expect(Array.from(foldFindText("İİ کتاب", defaultFindOptions).map)).toEqual([0, 1, 2, 3, 4, 5, 6, 7]);
  });

  it.each([
    ["Urdu letter", "ک", true],
    ["mark", "\u0650", true],
    ["Urdu digit", "۳", true],
    ["Latin letter", "a", true],
    ["full stop ۔", "۔", false],
    ["comma ،", "،", false],
    ["question mark ؟", "؟", false],
    ["space", " ", false],
  ])("word character: %s", (_, character, expected) => {
    expect(isWordChar(character)).toBe(expected);
  });
});

describe("findInText", () => {
  it.each([
    ["aerab and Arabic letter forms, the match covering trailing marks", "کِتابِ اور كتاب", "کتاب", {}, ["کِتابِ", "كتاب"]],
    ["ASCII digits find Urdu and Arabic digits", "۱۲۳ ١٢٣ 123", "123", {}, ["۱۲۳", "١٢٣", "123"]],
    ["Urdu digits find ASCII digits", "123", "۱۲۳", {}, ["123"]],
    ["kashida inside the word", "کتـــاب", "کتاب", {}, ["کتـــاب"]],
    ["a byte-order mark at the start keeps its place", "\uFEFFکتاب", "کتاب", {}, ["کتاب"]],
    ["half a surrogate pair before the word keeps its place", "\uD83Dکتاب \uDE00کتاب", "کتاب", {}, ["کتاب", "کتاب"]],
    ["a lone kashida finds nothing", "کتـاب", "ـ", {}, []],
    ["aerab alone finds nothing", "کِتاب", "\u0650", {}, []],
    ["an empty query finds nothing", "کتاب", "", {}, []],
    ["case-blind by default", "Urdu URDU", "urdu", {}, ["Urdu", "URDU"]],
    ["case-sensitive on request", "Urdu URDU", "URDU", { caseSensitive: true }, ["URDU"]],
    ["matches do not overlap", "ببب", "بب", {}, ["بب"]],
    ["without folding a match at the very end is exact", "abc کتاب", "کتاب", { ignoreAerab: false, flexible: false }, ["کتاب"]],
    ["whole word: not inside a longer word", "کتابیں", "کتاب", { wholeWord: true }, []],
    ["whole word: before Urdu punctuation", "یہ کتاب۔ کتاب، کتاب؟", "کتاب", { wholeWord: true }, ["کتاب", "کتاب", "کتاب"]],
    ["whole word: not next to a digit or Latin letter", "کتاب1 aکتاب کتاب", "کتاب", { wholeWord: true }, ["کتاب"]],
    ["whole word: a later occurrence after a dropped one", "کتابکتاب کتاب", "کتاب", { wholeWord: true }, ["کتاب"]],
  ])("%s", (_, text, query, options, found) => {
    expect(spans(text, query, options)).toEqual(found);
  });
});

describe("replacing", () => {
  beforeEach(() => loadTexts(["ب کتاب", "کتاب ب"]));

  it("finds matches page by page, and replaces one only while its text is unchanged", () => {
    const matches = findMatches("کتاب", defaultFindOptions);
    expect(matches.map((match) => [match.pageId, match.start, match.end, match.text])).toEqual([
      [store().pages[0].id, 2, 6, "کتاب"],
      [store().pages[1].id, 0, 4, "کتاب"],
    ]);
    expect(replaceMatch(matches[0], "X")).toBe(true);
    expect(texts()).toEqual(["ب X", "کتاب ب"]);
    const { pageId, frameId } = matches[1];
    store().setFrameContent(pageId, frameId, "کتان ب");
    expect(replaceMatch(matches[1], "X")).toBe(false);
    expect(texts()).toEqual(["ب X", "کتان ب"]);
  });

  it("replaces a letter by itself doubled once per original, and one undo restores every frame", () => {
    loadTexts(Array.from({ length: 150 }, (_, i) => `ب ${i} بب`));
    expect(replaceAllMatches("ب", "بب", defaultFindOptions)).toBe(450);
    expect(texts().every((text, i) => text === `بب ${i} بببب`)).toBe(true);
    expect(store().pages[7].frames[0].html).toBe(textToHtml("بب 7 بببب"));
    store().undo();
    expect(texts().every((text, i) => text === `ب ${i} بب`)).toBe(true);
    expect(store().canUndo()).toBe(false);
  });

  it("replaces the right span after letters whose lower case is longer", () => {
    loadTexts(["İİ کتاب"]);
    replaceAllMatches("کتاب", "X", defaultFindOptions);
    expect(texts()).toEqual(["İİ X"]);
    loadTexts(["İİ کتاب"]);
    replaceMatch(findMatches("کتاب", defaultFindOptions)[0], "X");
    expect(texts()).toEqual(["İİ X"]);
  });

  it("replaces nothing for an empty query", () => {
    expect(replaceAllMatches("", "X", defaultFindOptions)).toBe(0);
    expect(store().canUndo()).toBe(false);
  });
});

describe("searching the whole document", () => {
  // Hundreds of matches over several frames, some of them refused with Whole word on.
  const frameText = (page: number) =>
    Array.from({ length: 90 }, (_, i) => (i % 7 === 3 ? `کتابیں ${page}` : i % 5 === 0 ? `كِتاب۔` : `کتاب ${i}`)).join(" ");

  it.each([
    ["every place a match", {}],
    ["Whole word refusing some places", { wholeWord: true }],
  ])("gives each match where the frame's own search puts it, asked in any order: %s", (_, chosen) => {
    loadTexts([frameText(1), "", frameText(2), frameText(3)]);
    const options = { ...defaultFindOptions, ...chosen };
    const expected = store().pages.flatMap((page) =>
      findInText(page.frames[0].text, "کتاب", options).map(({ start, end }) => [page.id, start, end]),
    );
    expect(expected.length).toBeGreaterThan(200);
    const matches = searchDocument("کتاب", options);
    expect(matches.length).toBe(expected.length);
    const place = (which: number) => {
      const match = matches.at(which)!;
      return [match.pageId, match.start, match.end];
    };
    for (const which of [expected.length - 1, 0, 130, 64, 63, 129, 128, 1, expected.length - 2]) expect(place(which)).toEqual(expected[which]);
    expect(matches.toArray().map((match) => [match.pageId, match.start, match.end])).toEqual(expected);
    expect(matches.at(expected.length)).toBeUndefined();
  });
});

describe("the find store", () => {
  beforeEach(() => {
    loadTexts(["کتاب", "کتاب اور کتاب"]);
    useFindStore.setState({ open: false, query: "", matches: noMatches, current: 0, options: defaultFindOptions });
  });

  it("counts, wraps both ways, selects the match's frame and page, and empties on close", () => {
    const find = useFindStore.getState();
    find.setOpen(true);
    find.setQuery("کتاب");
    const at = () => [counterText(useFindStore.getState().query, useFindStore.getState().matches.length, useFindStore.getState().current), store().activePageId];
    const [first, second] = store().pages.map((page) => page.id);
    expect(at()).toEqual(["1 of 3", first]);
    find.next();
    expect(at()).toEqual(["2 of 3", second]);
    expect(store().selectedFrameId).toBe(store().pages[1].frames[0].id);
    find.next();
    find.next();
    expect(at()).toEqual(["1 of 3", first]);
    find.prev();
    expect(at()).toEqual(["3 of 3", second]);
    find.setQuery("قلم");
    expect(counterText("قلم", 0, 0)).toBe("No results");
    expect(counterText("", 0, 0)).toBe("");
    find.setOpen(false);
    expect(useFindStore.getState().matches.length).toBe(0);
  });

  it("searches the document as it stands: after an edit, with other options, never across two frames", () => {
    const find = useFindStore.getState();
    const count = () => useFindStore.getState().matches.length;
    find.setQuery("کتاب");
    expect(count()).toBe(3);
    const [first, second] = store().pages;
    store().setFrameContent(first.id, first.frames[0].id, "كِتاب کتاب");
    find.refresh();
    expect(count()).toBe(4);
    expect(useFindStore.getState().matches.at(0)).toMatchObject({ pageId: first.id, start: 0, end: 5, text: "كِتاب" });
    find.setOption("flexible", false);
    expect(count()).toBe(3);
    expect(useFindStore.getState().matches.at(2)).toMatchObject({ pageId: second.id, start: 9, end: 13 });
    // The first frame ends with ب and the second begins with ک.
    find.setQuery("بک");
    expect(count()).toBe(0);
    store().setFrameContent(first.id, first.frames[0].id, "کتابیں کتاب۔");
    find.setOption("wholeWord", true);
    find.setQuery("کتاب");
    expect(count()).toBe(3);
    expect(useFindStore.getState().matches.at(0)).toMatchObject({ pageId: first.id, start: 7, end: 11 });
  });

  it("finds what the document holds after folding ahead while the bar is open", () => {
    vi.useFakeTimers();
    try {
      const find = useFindStore.getState();
      find.setOpen(true);
      vi.runAllTimers();
      const [first] = store().pages;
      store().setFrameContent(first.id, first.frames[0].id, "قلم");
      vi.runAllTimers();
      find.setQuery("کتاب");
      expect(useFindStore.getState().matches.toArray().map((match) => match.text)).toEqual(["کتاب", "کتاب"]);
      find.setQuery("قلم");
      expect(useFindStore.getState().matches.at(0)).toMatchObject({ pageId: first.id, start: 0, end: 3 });
    } finally {
      useFindStore.getState().setOpen(false);
      vi.useRealTimers();
    }
  });

  it("keeps the current index on refresh, limited to the last match", () => {
    const find = useFindStore.getState();
    find.setQuery("کتاب");
    find.prev();
    expect(useFindStore.getState().current).toBe(2);
    replaceMatch(useFindStore.getState().matches.at(2)!, "قلم");
    find.refresh();
    expect(useFindStore.getState().current).toBe(1);
    find.setOption("wholeWord", true);
    expect(useFindStore.getState().current).toBe(0);
  });
});
