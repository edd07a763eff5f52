import { afterEach, describe, expect, it, vi } from "vitest";
import { freshSpelling, serveDictionaries } from "../spelling/spelling.testkit";
import { urduToRomanClassic } from "./classicRoman";
import { reverseCharacters, reverseWords, splitGraphemes } from "./reverse";
import { greedyRomanToUrdu, romanGroupCandidates, romanToUrdu, spellingPenalty } from "./romanToUrdu";
import { parseWordEntry, romanToUrduWords, romanWordEntries, romanWordTable, urduToRomanWords } from "./romanWordTable";
import { lookupRomanWord, urduToRoman, urduWordToRoman } from "./urduToRoman";

afterEach(() => vi.unstubAllGlobals());

describe("the five converters", () => {
  it.each([
    ["classic capitals of the slogan", urduToRomanClassic, "پاکستان زندہ باد", "PAKSTAN ZNDH BAD"],
    ["classic: shadda after sheen doubles SH", urduToRomanClassic, "شّ", "SHSH"],
    ["classic: shadda after a single consonant doubles it, other marks go", urduToRomanClassic, "بّۡـ", "BB"],
    ["classic: vowel marks, tanween, digits, honorifics and Latin pass", urduToRomanClassic, "بَ بٌ ۱۹ ﷺ ok", "BA BUN 19 (SAW) ok"],
    ["readable: two table words found together", urduToRoman, "پاکستان زندہ باد", "Pakistan zindabad"],
    ["readable: capitals after a full stop, question mark and line end", urduToRoman, "یہ کتاب ہے۔ کیا ہے؟ وہ\nیہ", "Yeh kitab hai. Kya hai? Woh\nYeh"],
    ["readable: no capital after a comma", urduToRoman, "یہ، وہ", "Yeh, woh"],
    ["readable: unknown words letter by letter, Urdu digits", urduToRoman, "خوشبو ۱۲ سمندر", "Khoshbo 12 samndr"],
    ["readable: an aspirated first letter and table words", urduToRoman, "پھر روپے پھل", "Phir rupe phal"],
    ["roman → urdu: the slogan from the table", romanToUrdu, "Pakistan zindabad", "پاکستان زندہ باد"],
    ["roman → urdu: the is تھے", romanToUrdu, "the", "تھے"],
    ["roman → urdu: digits one by one, punctuation", romanToUrdu, "12, 3?", "۱۲، ۳؟"],
    ["roman → urdu: a word of apostrophes stays", romanToUrdu, "'''", "'''"],
    ["roman → urdu: Urdu text and other signs stay", romanToUrdu, "کتاب (kitab)!", "کتاب (کتاب)!"],
    ["reverse characters keeps marks on their letters", reverseCharacters, "کِتاب", "باتکِ"],
    ["reverse words keeps a line's edges and its own lines", reverseWords, "  a b c \nd  e", "  c b a \ne  d"],
  ])("%s", (_, convert, input, output) => {
    expect(convert(input)).toBe(output);
  });

  it("splits text into graphemes, with code points as the fallback", () => {
    expect(splitGraphemes("کِتاب")).toEqual(["کِ", "ت", "ا", "ب"]);
    vi.stubGlobal("Intl", { ...Intl, Segmenter: undefined });
    delete (Intl as { Segmenter?: unknown }).Segmenter;
    expect(splitGraphemes("کِتاب")).toEqual(["ک", "ِ", "ت", "ا", "ب"]);
  });
});

describe("urduWordToRoman", () => {
  it.each([
    ["first syllable's short vowel before a consonant", "زندگی", "zandgi"],
    ["do-chashmi heh after the first letter, waw before a consonant", "پھول", "phol"],
    ["an aspirated first letter is one consonant before the short vowel", "گھر", "ghar"],
    ["one consonant and heh is read with e", "پہ", "pe"],
    ["yeh at the start, alef after a letter", "یار", "yar"],
    ["ain at the end writes nothing", "شمع", "sham"],
    ["shadda doubles the consonant's last letter", "شدّت", "shaddt"],
    ["yeh with hamza before yeh writes nothing", "آئی", "aai"],
    ["alef madd, gol heh after a consonant at the end", "آنکھہ", "aankha"],
  ])("%s", (_, word, roman) => {
    expect(urduWordToRoman(word)).toBe(roman);
  });
});

describe("the word table", () => {
  it("holds 410 entries on 35 lines, every Roman form one or two words", () => {
    expect(romanWordTable.trim().split("\n")).toHaveLength(35);
    expect(romanWordEntries).toHaveLength(410);
    for (const { roman } of romanWordEntries) expect(roman.split(" ").length).toBeLessThanOrEqual(2);
  });

  it.each([
    ["one Roman word", " ہے hai ", { urdu: "ہے", roman: "hai" }],
    ["two Roman words", "خدا حافظ Khuda Hafiz", { urdu: "خدا حافظ", roman: "Khuda Hafiz" }],
    ["at most two words count as Roman", "ان شاء اللہ In sha Allah", { urdu: "ان شاء اللہ In", roman: "sha Allah" }],
    ["no Urdu part", "hai", null],
    ["no Roman part", "ہے", null],
  ])("reads an entry: %s", (_, entry, parsed) => {
    expect(parseWordEntry(entry)).toEqual(parsed);
  });

  it("builds the maps first entry first, with the extra spellings only where missing", () => {
    expect(urduToRomanWords.get("ہے")).toBe("hai");
    expect(romanToUrduWords.get("hai")).toBe("ہے");
    expect(romanToUrduWords.get("nhi")).toBe("نہیں");
    expect(romanToUrduWords.get("do")).toBe("دو");
    expect(lookupRomanWord("كتاب")).toBe("kitab"); // Arabic kaf found through the normalised key
  });
});

describe("Roman → Urdu letter groups", () => {
  const groups = (word: string, at: number) => romanGroupCandidates(word, at).map((entry) => entry.group);

  it.each([
    ["two-letter groups before single letters", "khana", 0, ["kh", "k"]],
    ["a doubled vowel is left to its own group", "baat", 1, ["aa"]],
    ["ay before a vowel is not offered", "gayab", 1, ["a"]],
    ["a before a final y is not offered", "hay", 1, ["ay"]],
    ["a doubled consonant is offered as one group", "batti", 2, ["t", "tt"]],
  ])("%s", (_, word, at, expected) => {
    expect(groups(word, at)).toEqual(expected);
  });

  it("uses the word-initial and word-final candidates", () => {
    expect(romanGroupCandidates("aam", 0)[0].candidates).toEqual(["آ", "عا"]);
    expect(romanGroupCandidates("raja", 3)[0].candidates).toEqual(["ا", "ہ", "ع"]);
    expect(romanGroupCandidates("bacha", 2).find((g) => g.group === "ch")!.candidates).toEqual(["چ", "چھ"]);
  });

  it.each([
    ["o written as nothing", "o", "", false, false, 1],
    ["u written as waw inside", "u", "و", false, false, 1],
    ["u written as waw at the start", "u", "و", true, false, 0],
    ["e written as yeh at the end", "e", "ی", false, true, 1],
    ["anything else", "a", "ا", false, false, 0],
  ])("spelling penalty: %s", (_, group, candidate, atStart, atEnd, penalty) => {
    expect(spellingPenalty(group, candidate, atStart, atEnd)).toBe(penalty);
  });

  it.each([
    ["samandar", "سمندر"],
    ["khayal", "خیل"],
    ["aam", "آم"],
  ])("greedy spelling of %s", (word, urdu) => {
    expect(greedyRomanToUrdu(word)).toBe(urdu);
  });
});

describe("Roman → Urdu with the word list", () => {
  it("prefers a real word of the list, and spells unknown words letter by letter", async () => {
    serveDictionaries();
    const { loadUrduWordList } = await freshSpelling();
    const { romanToUrdu: convert, searchUrduWord } = await import("./romanToUrdu");
    expect(searchUrduWord("khushboo")).toBeUndefined();
    expect(convert("khushboo")).toBe("خشبو");
    await loadUrduWordList();
    expect.soft(searchUrduWord("ishq")).toBe("عشق");
    expect.soft(searchUrduWord("larki")).toBe("لڑکی");
    expect.soft(searchUrduWord("kitaben")).toBe("کتابیں");
    expect(convert("Mohabbat aur khushboo qzx")).toBe("محبت اور خوشبو قزکس");
  });

  it.each([
    ["a participle of a common verb, not a rarer word", "hum khana khate hain", "ہم کھانا کھاتے ہیں"],
    ["a verb's stem before kar", "mil kar", "مل کر"],
    ["kar joined to the stem", "milkar", "مل کر"],
    ["the future after a consonant", "milenge", "ملیں گے"],
    ["the future after a long vowel, with its glide", "aayenge", "آئیں گے"],
    ["the future of a stem in bari yeh", "denge", "دیں گے"],
    ["the future in -ega and -oge after a vowel", "jayega aaoge", "جائے گا آؤ گے"],
    ["a commoner word wins over a participle", "chhote bache", "چھوٹے بچے"],
    ["no participle of a stem in bari yeh", "bete", "بیٹے"],
  ])("verb forms: %s", async (_, roman, urdu) => {
    serveDictionaries();
    const { loadUrduWordList } = await freshSpelling();
    const { romanToUrdu: convert } = await import("./romanToUrdu");
    await loadUrduWordList();
    expect(convert(roman)).toBe(urdu);
  });
});
