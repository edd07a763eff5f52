import { describe, expect, it } from "vitest";
import {
  applyPhoneticMap,
  getLanguage,
  languageFrameDefaults,
  languages,
  isArabicLetter,
  needsYehHamza,
  phoneticKeyOrder,
  phoneticKeyPattern,
  resolveLanguageCode,
} from "./index";

const mapOf = (code: string) => getLanguage(code).phoneticMap;

describe("language table", () => {
  it("lists the ten languages in order", () => {
    expect(languages.map((l) => l.code)).toEqual(["ur", "ar", "fa", "ps", "sd", "pnb", "skr", "bal", "ks", "en"]);
  });

  it.each([
    ["ur-h", "ur"],
    ["fa-h", "fa"],
    ["ar-h", "ar"],
    ["xx", "ur"],
    [undefined, "ur"],
    ["toString", "ur"],
    ["sd", "sd"],
  ])("resolves %s to %s", (code, expected) => {
    expect(resolveLanguageCode(code)).toBe(expected);
    expect(getLanguage(code).code).toBe(expected);
  });

  it("gives frame defaults by direction", () => {
    expect(languageFrameDefaults("ar")).toEqual({ lang: "ar", dir: "rtl", fontKey: "amiri", align: "right" });
    expect(languageFrameDefaults("en")).toEqual({ lang: "en", dir: "ltr", fontKey: "noto-sans-arabic", align: "left" });
  });
});

describe("phonetic maps", () => {
  it.each([
    ["ur", "k", "\u06A9"],
    ["ur", "K", "\u062E"],
    ["ur", "y", "\u06D2"],
    ["ur", "i", "\u06CC"],
    ["ur", "o", "\u06C1"],
    ["ur", "h", "\u06BE"],
    ["ur", "1234567890", "۱۲۳۴۵۶۷۸۹۰"],
    ["ur", "pakstan", "پاکستان"],
    ["ur", ".,", "\u06D4\u060C"],
    ["ur", "a b!(c)", "ا ب!(چ)"],
    ["ar", "k", "\u0643"],
    ["ar", "y", "\u064A"],
    ["ar", "L", "\u0644\u0627"],
    ["ar", "12", "12"],
    ["ar", "[]\\", "\u064E\u064F\u0652"],
    ["ps", "F", "\u0641"],
    ["ps", "L", "\u0644"],
    ["sd", "k", "\u06AA"],
    ["sd", "K", "\u06A9"],
    ["fa", "Z", "\u0698"],
    ["pnb", "k", "\u06A9"],
    ["en", "hello", "hello"],
  ])("%s: %s gives %s", (code, typed, produced) => {
    expect(applyPhoneticMap(typed, mapOf(code))).toBe(produced);
  });

  it("tries longer keys first, then keys with capitals", () => {
    const map = { a: "1", A: "2", ab: "3" };
    expect(phoneticKeyOrder(map)).toEqual(["ab", "A", "a"]);
    expect(applyPhoneticMap("ABaA", map)).toBe("312");
  });

  it.each([
    ["a", true],
    ["~", true],
    ["\\", true],
    ["`", true],
    ["@", true],
    [" ", false],
    ["!", false],
    ["(", false],
    ["ا", false],
    ["ab", false],
  ])("key pattern: %s intercepted %s", (key, intercepted) => {
    expect(phoneticKeyPattern.test(key)).toBe(intercepted);
  });
});

describe("hamza seat", () => {
  it.each([
    ["ur", "\u0621", "\u0627", true],
    ["ks", "\u0621", "\u0628", true],
    ["ur", "\u0621", "\u0621", false],
    ["ur", "\u0627", "\u0627", false],
    ["ar", "\u0621", "\u0627", false],
    ["en", "\u0621", "\u0627", false],
  ])("%s: %s before %s seats %s", (code, previous, produced, expected) => {
    expect(needsYehHamza(code, previous, produced)).toBe(expected);
  });
});

describe("isArabicLetter", () => {
  it.each([
    ["\u0620", true],
    ["\u0621", false],
    ["\u0622", true],
    ["\u064B", false],
    ["\u0670", false],
    ["\u06C1", true],
    ["\u06D4", false],
    ["\u06D5", true],
    ["\u06F1", false],
    ["\u0750", true],
    ["a", false],
    ["", false],
  ])("%s is a letter: %s", (char, expected) => {
    expect(isArabicLetter(char)).toBe(expected);
  });
});
