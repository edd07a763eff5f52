import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { joinWithAnd } from "../joinWithAnd";
import { freshSpelling, serveDictionaries } from "./spelling.testkit";

// Building a Hunspell dictionary takes seconds when every core is busy.
vi.setConfig({ testTimeout: 30_000 });

beforeEach(() => {
  localStorage.clear();
  document.body.innerHTML = "";
});
afterEach(() => vi.unstubAllGlobals());

function editor(html: string, lang = "ur"): HTMLElement {
  const element = document.createElement("div");
  element.className = "text-frame-edit";
  element.setAttribute("contenteditable", "true");
  element.setAttribute("lang", lang);
  element.innerHTML = html;
  document.body.append(element);
  return element;
}

async function loadedSpelling(prefs?: object) {
  if (prefs) localStorage.setItem("varqel.prefs.v1", JSON.stringify(prefs));
  serveDictionaries();
  const spelling = await freshSpelling();
  await Promise.all([spelling.loadUrduWordList(), spelling.loadEnglishDictionary()]);
  return spelling;
}

const words = (marks: { word: string; lang: string }[]) => marks.map((mark) => `${mark.lang}:${mark.word}`);

describe("finding misspellings", () => {
  it("marks unknown Urdu and English words and leaves everyday, variant and non-words alone", async () => {
    const spelling = await loadedSpelling();
    const host = editor(
      "<div>یہ پاکستان ہے اور كتاب کا رنگ زرقلوم ہے، کِتاب کتــاب</div>" +
        "<div>The color of NASA abc123 www.example.com a@b.pk http://qwzx.io/x word9 Qwzxv Paris Thrqx</div>",
    );
    expect(words(spelling.findMisspellings(host, true))).toEqual(["ur:زرقلوم", "en:Qwzxv", "en:Thrqx"]);
  });

  it("checks Urdu only in Urdu editors, English everywhere", async () => {
    const spelling = await loadedSpelling();
    const english = editor("<div>زرقلوم Thrqx</div>", "en");
    expect(spelling.checksUrduWords(english)).toBe(false);
    expect(words(spelling.findMisspellings(english, spelling.checksUrduWords(english)))).toEqual(["en:Thrqx"]);
    expect(spelling.checksUrduWords(editor("x", ""))).toBe(true);
  });

  it("reads a word split by inline elements as one word, keeps blocks and breaks apart, skips chrome", async () => {
    const spelling = await loadedSpelling();
    const host = editor(
      '<div>پاک<span data-varqel-kashida="">ـــ</span>ستان زر<b>قلوم</b></div><div>کتاب</div><div>کتاب<br>کا</div>' +
        '<button>زرقلوم</button><span class="varqel-chrome">Thrqx</span>',
    );
    const marks = spelling.findMisspellings(host, true);
    expect(words(marks)).toEqual(["ur:زرقلوم"]);
    // The range runs across both text nodes of the word.
    expect(marks[0].range.toString()).toBe("زرقلوم");
    expect(marks[0].range.startContainer).not.toBe(marks[0].range.endContainer);
  });

  it("marks within a range only the words wholly inside it", async () => {
    const spelling = await loadedSpelling();
    const host = editor("<div>زرقلوم Thrqx Qwzxv</div>");
    const text = host.firstChild!.firstChild as Text;
    const range = document.createRange();
    range.setStart(text, 3);
    range.setEnd(text, 13);
    expect(words(spelling.findMisspellings(host, true, range))).toEqual(["en:Thrqx"]);
  });

  it.each([
    ["en-US", ["en:Colour"]],
    ["en-GB", []],
  ])("Colour under %s", async (id, expected) => {
    const spelling = await loadedSpelling({ spellEnglish: id });
    expect(words(spelling.findMisspellings(editor("<div>Colour</div>"), true))).toEqual(expected);
  });
});

describe("the English checker", () => {
  it("accepts short, digit-holding, all-capital, ignored and user words; suggests with the word's capital", async () => {
    const spelling = await loadedSpelling();
    for (const word of ["a", "x2", "NASA", "Paris", "London’s", "'Paris'"]) expect(spelling.isEnglishWordCorrect(word)).toBe(true);
    expect(spelling.isEnglishWordCorrect("Thrqx")).toBe(false);
    expect(spelling.suggestEnglishWords("Helo")).toContain("Hello");
    spelling.ignoreEnglishWord("thrqx");
    expect(spelling.isEnglishWordCorrect("Thrqx")).toBe(true);
    await spelling.addEnglishUserWord("Qwzxv’s ");
    expect(spelling.isEnglishWordCorrect("qwzxv's")).toBe(true);
    expect(JSON.parse(localStorage.getItem("varqel.englishwords.v1")!)).toEqual(["Qwzxv's"]);
  });

  it("names the failed file's status", async () => {
    serveDictionaries({ "/dict/en-US.dic": 404 });
    const spelling = await freshSpelling();
    await expect(spelling.loadEnglishDictionary()).rejects.toThrow("The English dictionary could not be loaded (HTTP 404).");
    expect(spelling.isEnglishWordCorrect("Thrqx")).toBe(true);
  });
});

describe("joinWithAnd", () => {
  it.each([
    [[], ""],
    [["a"], "a"],
    [["a", "b"], "a and b"],
    [["a", "b", "c"], "a, b and c"],
  ])("%j", (items, text) => expect(joinWithAnd(items)).toBe(text));
});
