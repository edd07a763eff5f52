// Shortcut specs ("Mod+Shift+S"): which apply on this platform, how they are shown, and
// whether a key press matches one. Keys match by physical position (event.code), so the
// shortcuts keep working under an Urdu, Persian or Arabic keyboard layout.
import { currentPlatform, type Platform } from "./platform";

export type KeySpecList = string | readonly string[];
/** A command's shortcuts: one spec, a list, or different specs for macOS and elsewhere. */
export type KeysSetting = KeySpecList | { mac: KeySpecList; other: KeySpecList };

export interface KeyPress {
  key: string;
  code: string;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
  shiftKey: boolean;
}

export const keyCodeNames: Readonly<Record<string, string>> = {
  "=": "Equal",
  "-": "Minus",
  ".": "Period",
  ",": "Comma",
  "\\": "Backslash",
  "[": "BracketLeft",
  "]": "BracketRight",
  "/": "Slash",
  ";": "Semicolon",
  "'": "Quote",
  "`": "Backquote",
};

const macModifierOrder = ["Ctrl", "Alt", "Shift", "Mod", "Meta"];
const macModifierSymbols: Record<string, string> = { Mod: "⌘", Ctrl: "⌃", Alt: "⌥", Shift: "⇧", Meta: "⌘" };
const keyDisplay: Record<string, { mac: string; other: string }> = {
  Delete: { mac: "⌦", other: "Del" },
  Backspace: { mac: "⌫", other: "Backspace" },
  Enter: { mac: "↩", other: "Enter" },
  Escape: { mac: "Esc", other: "Esc" },
  "=": { mac: "+", other: "+" },
  "-": { mac: "\u2212", other: "-" },
  Space: { mac: "Space", other: "Space" },
};

function splitSpec(spec: string): { modifiers: string[]; key: string } {
  const parts = spec.split("+").filter((part) => part !== "");
  return { modifiers: parts.slice(0, -1), key: parts[parts.length - 1] ?? "" };
}

export function keySpecsForPlatform(keys: KeysSetting | undefined, platform: Platform = currentPlatform): string[] {
  if (keys === undefined) return [];
  if (typeof keys === "string") return [keys];
  if (Array.isArray(keys)) return [...keys];
  const member = platform === "mac" ? (keys as { mac: KeySpecList }).mac : (keys as { other: KeySpecList }).other;
  return typeof member === "string" ? [member] : [...member];
}

export function formatKeySpec(spec: string, platform: Platform = currentPlatform): string {
  const { modifiers, key } = splitSpec(spec);
  const mac = platform === "mac";
  const named = keyDisplay[key];
  const keyText = named ? (mac ? named.mac : named.other) : key.length === 1 ? key.toUpperCase() : key;
  if (mac) {
    const sorted = [...modifiers].sort((a, b) => macModifierOrder.indexOf(a) - macModifierOrder.indexOf(b));
    return sorted.map((modifier) => macModifierSymbols[modifier] ?? modifier).join("") + keyText;
  }
  const shown = modifiers.map((modifier) => (modifier === "Mod" || modifier === "Meta" ? "Ctrl" : modifier));
  return [...shown, keyText].join("+");
}

export function formatShortcut(keys: KeysSetting | undefined, platform: Platform = currentPlatform): string {
  const [first] = keySpecsForPlatform(keys, platform);
  return first === undefined ? "" : formatKeySpec(first, platform);
}

function matchesKey(event: KeyPress, key: string, altOnly: boolean): boolean {
  if (/^[a-z]$/i.test(key)) return event.code === "Key" + key.toUpperCase();
  if (/^[0-9]$/.test(key)) return event.code === "Digit" + key || (!altOnly && event.code === "Numpad" + key);
  if (key === "=") return event.code === "Equal" || event.code === "NumpadAdd" || event.key === "+" || event.key === "=";
  if (key === "-") return event.code === "Minus" || (!altOnly && event.code === "NumpadSubtract");
  if (keyCodeNames[key]) return event.code === keyCodeNames[key];
  if (key === "Space") return event.code === "Space";
  return event.key === key;
}

export function matchKeySpec(event: KeyPress, spec: string, platform: Platform = currentPlatform): boolean {
  const { modifiers, key } = splitSpec(spec);
  const mac = platform === "mac";
  const has = (name: string) => modifiers.includes(name);
  // Ctrl is the primary modifier off macOS, and Meta is Command on it, so both count as Mod there.
  const wantsPrimary = has("Mod") || (mac ? has("Meta") : has("Ctrl"));
  const primaryDown = mac ? event.metaKey : event.ctrlKey;
  if (wantsPrimary !== primaryDown) return false;
  if (has("Shift") !== event.shiftKey) return false;
  if (has("Alt") !== event.altKey) return false;
  if (mac ? has("Ctrl") !== event.ctrlKey : event.metaKey) return false;
  const altOnly = has("Alt") && !has("Mod") && !has("Ctrl");
  return matchesKey(event, key, altOnly);
}

export function matchesCommandKeys(event: KeyPress, keys: KeysSetting | undefined, platform: Platform = currentPlatform): boolean {
  return keySpecsForPlatform(keys, platform).some((spec) => matchKeySpec(event, spec, platform));
}
