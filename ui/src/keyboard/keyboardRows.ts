// The on-screen keyboard's keys (a US layout) and what each types in a layer.
import type { Language } from "../languages";
import { applyPhoneticMap } from "../languages";

export type KeyboardLayer = "normal" | "caps" | "shift" | "altgr";
export type SpecialKeyName = "Backspace" | "Tab" | "Caps" | "Enter" | "Shift" | "Ctrl" | "Space" | "blank";

export interface CharacterKey {
  kind: "char";
  base: string;
  shifted: string;
  width: number;
}

export interface SpecialKey {
  kind: "special";
  name: SpecialKeyName;
  width: number;
}

export type KeyboardKey = CharacterKey | SpecialKey;

export const keyCap = (base: string, shifted: string, width = 1): CharacterKey => ({ kind: "char", base, shifted, width });
const special = (name: SpecialKeyName, width = 1): SpecialKey => ({ kind: "special", name, width });
const letters = (text: string) => Array.from(text, (letter) => keyCap(letter, letter.toUpperCase()));

export const keyboardRows: readonly (readonly KeyboardKey[])[] = [
  [
    keyCap("`", "~"), keyCap("1", "!"), keyCap("2", "@"), keyCap("3", "#"), keyCap("4", "$"), keyCap("5", "%"), keyCap("6", "^"),
    keyCap("7", "&"), keyCap("8", "*"), keyCap("9", "("), keyCap("0", ")"), keyCap("-", "_"), keyCap("=", "+"), special("Backspace", 1.6),
  ],
  [special("Tab", 1.4), ...letters("qwertyuiop"), keyCap("[", "{"), keyCap("]", "}"), keyCap("\\", "|", 1.2)],
  [special("Caps", 1.7), ...letters("asdfghjkl"), keyCap(";", ":"), keyCap("'", "\""), special("Enter", 1.9)],
  [special("Shift", 2.2), ...letters("zxcvbnm"), keyCap(",", "<"), keyCap(".", ">"), keyCap("/", "?"), special("Shift", 2.4)],
  [special("Ctrl", 1.4), special("blank", 1.2), special("blank", 1.2), special("Space", 6.4), special("blank", 1.2), special("blank", 1.2), special("Ctrl", 1.4)],
];

export function effectiveLayer(layer: KeyboardLayer, language: Language): KeyboardLayer {
  return layer === "altgr" && !language.altMap ? "normal" : layer;
}

const isSmallLetter = (character: string) => /^[a-z]$/.test(character);

/** The Latin character the key stands for in the layer (not in the chord layer). */
export function latinOfKey(key: CharacterKey, layer: KeyboardLayer): string {
  if (layer === "shift") return key.shifted;
  if (layer === "caps" && isSmallLetter(key.base)) return key.shifted;
  return key.base;
}

/** What the key types in the layer for the language; "" when it types nothing. */
export function keyInLayer(key: KeyboardKey, layer: KeyboardLayer, language: Language): string {
  if (key.kind === "special") return "";
  const effective = effectiveLayer(layer, language);
  if (effective === "altgr") return language.altMap?.[key.base] ?? "";
  return applyPhoneticMap(latinOfKey(key, effective), language.phoneticMap);
}
