import { describe, expect, it } from "vitest";
import { getLanguage } from "../languages";
import { codePointsText, describeCharacter, markDisplay } from "./describe";
import { chordKeyLabel, howText, keyHow } from "./keyActions";
import { keyboardRows, keyCap, keyInLayer, type KeyboardKey, type KeyboardLayer } from "./keyboardRows";
import { clampToWindow, withRecent } from "./keyboardStore";
import { letterNames, symbolGroups, symbolIndex } from "./symbols";
import { shortSymbolName } from "./KeyboardWindow";

const keyOf = (base: string): KeyboardKey =>
  keyboardRows.flat().find((key) => key.kind === "char" && key.base === base) ?? keyCap(base, base.toUpperCase());

describe("the symbol catalogue", () => {
  it("holds 7 groups of 110 named items and 77 named letters", () => {
    expect(symbolGroups.map((group) => [group.short, group.items.length])).toEqual([
      ["Aerab", 14],
      ["Honorifics", 27],
      ["Quranic", 12],
      ["Urdu signs", 12],
      ["Punctuation", 14],
      ["Digits", 20],
      ["Other", 11],
    ]);
    const items = symbolGroups.flatMap((group) => group.items);
    expect(items.every((item) => item.name !== "" && !!item.urdu)).toBe(true);
    expect(new Set(items.map((item) => item.text)).size).toBe(110);
    expect(letterNames.size).toBe(77);
    expect(symbolIndex().get("\uFDFA")).toEqual({ name: "Sallallahu Alaihi Wasallam", urdu: "صلی اللہ علیہ وسلم", group: "Honorifics" });
  });

  it("shows marks on a dotted circle, small honorifics on a letter stub, year signs with digits", () => {
    const glyph = (text: string) => symbolGroups.flatMap((group) => group.items).find((item) => item.text === text)?.glyph;
    expect(symbolGroups[0].items.every((item) => item.glyph === "◌" + item.text)).toBe(true);
    expect([glyph("\u0610"), glyph("\u0601"), glyph("\u200C")]).toEqual(["مـؐ", "؁۲۰۲۶", "ZWNJ"]);
    expect(symbolGroups[1].items.find((item) => item.text === "\uFD3E")?.keys).toBe("Alt+0");
  });

  it.each([
    ["Waqf: Sila (pause permitted, joining better)", "Waqf: Sila"],
    ["Sanah (year) sign — type before the year", "Sanah (year) sign"],
    ["Bullet •", "Bullet •"],
  ])("tiles name %s as %s", (name, short) => {
    expect(shortSymbolName(name)).toBe(short);
  });
});

describe("describeCharacter", () => {
  it.each([
    ["a mark", "\u064E", { name: "Zabar (fatha)", urdu: "زبر", note: "Goes on the letter before the cursor.", code: "U+064E", mark: true }],
    ["a catalogue symbol", "ﷺ", { name: "Sallallahu Alaihi Wasallam", urdu: "صلی اللہ علیہ وسلم", code: "U+FDFA", mark: false }],
    ["a letter", "ک", { name: "Kaaf", urdu: "کاف", code: "U+06A9", mark: false }],
    ["two known letters", "لا", { name: "Laam + Alif", urdu: "لا", code: "U+0644 U+0627", mark: false }],
    ["a Latin letter", "q", { name: "Letter q", code: "U+0071", mark: false }],
    ["a digit", "7", { name: "Digit 7", code: "U+0037", mark: false }],
    ["ASCII punctuation", "~", { name: "Tilde", code: "U+007E", mark: false }],
    ["a mark outside the catalogue", "\u065C", { name: "Mark", note: "Goes on the letter before the cursor.", code: "U+065C", mark: true }],
    ["anything else", "Ω", { name: "Character", code: "U+03A9", mark: false }],
  ])("%s", (_, text, description) => {
    expect(describeCharacter(text)).toEqual(description);
  });

  it("writes code points with at least four digits, beyond the BMP too", () => {
    expect(codePointsText("ﷺ")).toBe("U+FDFA");
    expect(codePointsText("a😀")).toBe("U+0061 U+1F600");
    expect([markDisplay("\u0650"), markDisplay("ب")]).toEqual(["◌\u0650", "ب"]);
  });
});

describe("keys in layers", () => {
  const urdu = getLanguage("ur");
  it.each<[string, string, KeyboardLayer, string]>([
    ["ur", "k", "normal", "ک"],
    ["ur", "k", "shift", "خ"],
    ["ur", "k", "caps", "خ"],
    ["ur", "1", "caps", "۱"],
    ["ur", "1", "shift", "!"],
    ["ur", "l", "altgr", "ل"],
    ["pnb", "l", "altgr", "ݪ"],
    ["pnb", "q", "altgr", ""],
    ["ar", "L", "normal", "لا"],
    ["en", "k", "shift", "K"],
    ["en", ";", "normal", ";"],
  ])("%s %s in %s types %s", (code, base, layer, typed) => {
    expect(keyInLayer(keyOf(base), layer, getLanguage(code))).toBe(typed);
  });

  it("special keys type nothing", () => {
    expect(keyboardRows.flat().filter((key) => key.kind === "special").map((key) => keyInLayer(key, "normal", urdu))).toEqual(
      Array(13).fill(""),
    );
  });

  it.each<[string, KeyboardLayer, boolean, string, string]>([
    ["k", "normal", true, "ur", "Key: K"],
    ["k", "shift", true, "ur", "Key: Shift + K"],
    ["1", "caps", true, "ur", "Key: 1"],
    ["k", "caps", false, "ur", "Key: Caps Lock + K (with phonetic typing on)"],
    ["l", "altgr", false, "pnb", `Key: ${chordKeyLabel} + L`],
    ["k", "normal", false, "en", "Key: K"],
  ])("how %s in %s (phonetic %s, %s) is typed", (base, layer, phonetic, code, how) => {
    expect(howText(keyHow(keyOf(base), layer, getLanguage(code), phonetic))).toBe(how);
  });

  it("names the chord keys as on Linux", () => {
    expect(chordKeyLabel).toBe("AltGr / Ctrl+Alt");
  });
});

describe("placement and recent symbols", () => {
  it.each([
    ["inside stays", { x: 100, y: 50 }, { x: 100, y: 50 }],
    ["beyond the right and bottom is pulled in", { x: 1500, y: 900 }, { x: 440, y: 360 }],
    ["above and left is pulled in, rounded", { x: -20.4, y: -3 }, { x: 0, y: 0 }],
  ])("%s", (_, position, clamped) => {
    expect(clampToWindow(position, 760, 240, 1200, 600)).toEqual(clamped);
  });

  it("keeps eight, newest first; a recent one moves to the front", () => {
    let recent: string[] = [];
    for (const text of "123456789") recent = withRecent(recent, text);
    expect(recent).toEqual(["9", "8", "7", "6", "5", "4", "3", "2"]);
    expect(withRecent(recent, "5")).toEqual(["5", "9", "8", "7", "6", "4", "3", "2"]);
  });
});
