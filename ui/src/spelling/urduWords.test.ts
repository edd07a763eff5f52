import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { freshSpelling, serveDictionaries } from "./spelling.testkit";

beforeEach(() => localStorage.clear());
afterEach(() => vi.unstubAllGlobals());

describe("normalizeUrduWord", () => {
  it.each([
    ["Arabic kaf and yeh", "\u0643\u062A\u0627\u0628\u064A", "\u06A9\u062A\u0627\u0628\u06CC"],
    ["alef maksura, heh, teh marbuta", "\u0649\u0647\u0629", "\u06CC\u06C1\u06C3"],
    ["diacritics, superscript alef, Quranic marks and tatweel", "\u06A9\u0650\u062A\u0640\u0640\u0627\u0670\u0628\u06DA", "\u06A9\u062A\u0627\u0628"],
    ["joiners", "\u06A9\u200C\u062A\u200D\u0627", "\u06A9\u062A\u0627"],
    ["heh goal and yeh barree with a combining hamza compose, then lose it", "\u06C1\u0654 \u06D2\u0654", "\u06C1 \u06D2"],
  ])("%s", async (_, word, normal) => {
    const { normalizeUrduWord } = await freshSpelling();
    expect(normalizeUrduWord(word)).toBe(normal);
  });
});

describe("weightedEditDistance", () => {
  it.each([
    ["equal", "کتاب", "کتاب", 2, 0],
    ["one confusable substitution (ت↔ط)", "تالب", "طالب", 2, 0.5],
    ["two confusable substitutions count 1", "تاتا", "طاطا", 1, 1],
    ["a plain substitution", "کتاب", "کباب", 2, 1],
    ["insertion and deletion", "کتاب", "کتابیں", 2, 2],
    ["length gap beyond the limit", "کا", "کتابیں", 2, 3],
    ["a row beyond the limit stops early", "ابجد", "ہوزح", 1, 2],
  ])("%s", async (_, a, b, limit, distance) => {
    const { weightedEditDistance } = await freshSpelling();
    expect(weightedEditDistance(a, b, limit)).toBe(distance);
  });
});

describe("the Urdu word list", () => {
  // Ranked commonest first: the line index is the rank.
  const list = ["کتاب", "کباب", "طالب", "تالا", "کتب", "کا", "ہے", "ثمر"].join("\r\n") + "\n";

  it("knows listed words in any written variant, and short and ignored words", async () => {
    serveDictionaries({ "/dict/urdu-words.txt": list });
    const spelling = await freshSpelling();
    expect(spelling.isUrduWordKnown("زرافہ")).toBe(false);
    await spelling.loadUrduWordList();
    for (const word of ["كتاب", "کِتاب", "کتــاب", "ب"]) expect(spelling.isUrduWordKnown(word)).toBe(true);
    expect(spelling.isUrduWordKnown("زرافہ")).toBe(false);
    spelling.ignoreUrduWord("زرافـہ");
    expect(spelling.isUrduWordKnown("زرافہ")).toBe(true);
    expect(spelling.urduWordRank("کباب")).toBe(1);
    expect(spelling.urduWordRank("زرافہ")).toBe(Number.MAX_SAFE_INTEGER);
    expect(spelling.isUrduListWord("كتاب")).toBe(false);
    expect(spelling.urduWordPrefixes().has("کت")).toBe(true);
  });

  it("suggests within 1 for three letters, within 2 beyond, by distance then rank, user words last", async () => {
    localStorage.setItem("varqel.userwords.v1", JSON.stringify(["کتان", "طالع"]));
    serveDictionaries({ "/dict/urdu-words.txt": list });
    const spelling = await freshSpelling();
    expect(spelling.suggestUrduWords("کتاو")).toEqual([]);
    await spelling.loadUrduWordList();
    // Three letters: only distance 1 (کباب is 2 away); ties by rank, the user's کتان last.
    expect(spelling.suggestUrduWords("کتا")).toEqual(["کتاب", "کتب", "کا", "کتان"]);
    expect(spelling.suggestUrduWords("سمر")).toEqual(["ثمر"]);
    // Four letters: within 2. ط↔ت and ا↔ع cost ½, so تالا and طالع come before طالب.
    expect(spelling.suggestUrduWords("طالا")).toEqual(["تالا", "طالع", "طالب"]);
    expect(spelling.suggestUrduWords("کتاپ", 3)).toEqual(["کتاب", "کتان", "کباب"]);
  });

  it("makes an added word known at once and lists it among suggestions", async () => {
    serveDictionaries({ "/dict/urdu-words.txt": list });
    const spelling = await freshSpelling();
    await spelling.loadUrduWordList();
    expect(spelling.suggestUrduWords("کتاپ")).not.toContain("کتاپ");
    await spelling.addUrduUserWord("کتـاپ", "isam");
    expect(spelling.isUrduWordKnown("کتاپ")).toBe(true);
    expect(spelling.suggestUrduWords("کتاپپ")[0]).toBe("کتاپ");
    expect(JSON.parse(localStorage.getItem("varqel.userwords.v1")!)).toEqual(["کتاپ"]);
  });

  it("fails with the HTTP status and tries again on the next call", async () => {
    serveDictionaries({ "/dict/urdu-words.txt": 404 });
    const spelling = await freshSpelling();
    await expect(spelling.loadUrduWordList()).rejects.toThrow("The Urdu word list could not be loaded (HTTP 404).");
    serveDictionaries({ "/dict/urdu-words.txt": list });
    await expect(spelling.loadUrduWordList()).resolves.toContain("کتاب");
  });
});

describe("the shipped Urdu word list", () => {
  it("holds distinct normalised words of 2 to 14 characters", async () => {
    serveDictionaries();
    const spelling = await freshSpelling();
    const lines = (await (await fetch("/dict/urdu-words.txt")).text()).split("\n").slice(0, -1);
    const bad = lines.filter((line) => spelling.normalizeUrduWord(line) !== line || line.length < 2 || line.length > 14);
    expect(bad).toEqual([]);
    expect(new Set(lines).size).toBe(lines.length);
    for (const everyday of ["ہے", "کا", "یہ", "اور", "پاکستان"]) expect(lines).toContain(everyday);
  });

  it("holds 24,001 whole words, commonest first", async () => {
    const lines = readFileSync(resolve("public/dict/urdu-words.txt"), "utf8").split("\n").slice(0, -1);
    expect(lines).toHaveLength(24001);
    const ranks = ["ہے", "کے", "کی", "میں", "سے", "اور", "نہیں", "ہیں", "یہ", "کو"].map((word) => lines.indexOf(word));
    expect(Math.max(...ranks)).toBeLessThan(50);
    expect(ranks).not.toContain(-1);
    // plural and oblique forms, verse spellings
    for (const word of ["کتابوں", "لوگوں", "آنکھوں", "شاموں", "جاں", "یاں"]) expect(lines).toContain(word);
    // a fragment, the future joined to its auxiliary (also of an auxiliary or the copula), a form
    // without its hamza
    for (const junk of ["پاکستا", "کرینگے", "جائینگے", "سکینگے", "ہونگے", "آیی"]) expect(lines).not.toContain(junk);
  });
});
