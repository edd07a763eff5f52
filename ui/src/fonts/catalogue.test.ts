import { afterEach, describe, expect, it } from "vitest";
import {
  builtInFonts,
  findFont,
  fontFamilyStack,
  fontLabel,
  getFontOrDefault,
  listAllFonts,
  setUserFontEntries,
  userFontCatalogueEntries,
  type UserFontEntry,
} from "./catalogue";

const userFont = (name: string, path = `/fonts/${name}.ttf`): UserFontEntry => ({
  path, file: `${name}.ttf`, name, size: 2000, urdu: true, arabic: true, latin: true,
});

afterEach(() => setUserFontEntries([]));

describe("built-in catalogue", () => {
  it("holds 67 fonts with unique keys, Noto Nastaliq Urdu first", () => {
    expect(builtInFonts).toHaveLength(67);
    expect(new Set(builtInFonts.map((f) => f.key)).size).toBe(67);
    expect(builtInFonts[0]).toMatchObject({ key: "noto-nastaliq", url: "/fonts/NotoNastaliqUrdu-Regular.ttf", style: "Nastaliq" });
  });

  it("gives the four Nafees fonts a kashida companion and Jameel Noori its kashida words", () => {
    const companions = builtInFonts.filter((f) => f.kashida).map((f) => [f.key, f.kashida!.url]);
    expect(companions).toEqual([
      ["nafees-naskh", "/fonts/kashida/Kashida-NafeesNaskh-Regular.ttf"],
      ["nafees-pakistani-naskh", "/fonts/kashida/Kashida-NafeesPakistaniNaskh-Regular.ttf"],
      ["nafees-tahreer-naskh", "/fonts/kashida/Kashida-NafeesTahreerNaskh-Regular.ttf"],
      ["nafees-riqa", "/fonts/kashida/Kashida-NafeesRiqa-Regular.ttf"],
    ]);
    expect(builtInFonts.filter((f) => f.kashidaWordsKey).map((f) => [f.key, f.kashidaWordsKey])).toEqual([
      ["jameel-noori-nastaleeq", "jameel-noori-kasheeda"],
    ]);
  });
});

describe("lookups", () => {
  it.each([
    ["", "noto-nastaliq"],
    [undefined, "noto-nastaliq"],
    ["no-such-font", "noto-nastaliq"],
    ["user:Gone", "noto-nastaliq"],
    ["zelvor-kufi", "noto-kufi"],
    ["heebo", "noto-sans-arabic"],
    ["constructor", "noto-nastaliq"],
    ["amiri", "amiri"],
  ])("getFontOrDefault(%s) is %s", (key, expected) => {
    expect(getFontOrDefault(key).key).toBe(expected);
  });

  it.each([
    ["amiri", "Amiri"],
    ["user:My Font", "My Font"],
    ["old-font_name", "Old Font Name"],
    ["a--b__c", "A B C"],
  ])("fontLabel(%s) is %s", (key, label) => {
    expect(fontLabel(key)).toBe(label);
  });

  it.each([
    ["nafees-naskh", '"Nafees Naskh", "Varqel Kashida Nafees Naskh", serif'],
    ["amiri", '"Amiri", serif'],
    ["", '"Noto Nastaliq Urdu", serif'],
  ])("fontFamilyStack(%s)", (key, stack) => {
    expect(fontFamilyStack(key)).toBe(stack);
  });
});

describe("user fonts", () => {
  it("makes labels unique among user fonts only, ignoring case", () => {
    const entries = userFontCatalogueEntries([userFont("Amiri"), userFont("amiri", "/b.ttf"), userFont("AMIRI", "/c.ttf")]);
    expect(entries.map((e) => e.label)).toEqual(["Amiri", "amiri (2)", "AMIRI (3)"]);
    expect(entries[0]).toEqual({
      key: "user:Amiri", label: "Amiri", cssFamily: "VQ User Amiri", url: "", style: "My Fonts", userPath: "/fonts/Amiri.ttf",
    });
  });

  it("lists user fonts first and finds built-in fonts before user fonts", () => {
    setUserFontEntries(userFontCatalogueEntries([userFont("Amiri")]));
    expect(listAllFonts()[0].key).toBe("user:Amiri");
    expect(listAllFonts()).toHaveLength(68);
    expect(findFont("amiri")?.cssFamily).toBe("Amiri");
    expect(findFont("user:Amiri")?.cssFamily).toBe("VQ User Amiri");
  });
});
