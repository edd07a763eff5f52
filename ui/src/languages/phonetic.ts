// Phonetic conversion of typed Latin keys, and the rule that seats a hamza on yeh.
import type { PhoneticMap } from "./phoneticMaps";

/** The keys phonetic typing intercepts at all; space, "!", parentheses and non-ASCII pass through. */
export const phoneticKeyPattern = /^[A-Za-z0-9.,?;:~=+\-_[\]{}|<>/#$%^&*@'"`\\]$/;

const keyOrderCache = new WeakMap<PhoneticMap, readonly string[]>();

function hasCapital(key: string): boolean {
  return key !== key.toLowerCase();
}

/** Longest keys first; among equals, keys with a capital letter first; otherwise the map's order. */
export function phoneticKeyOrder(map: PhoneticMap): readonly string[] {
  let order = keyOrderCache.get(map);
  if (!order) {
    order = Object.keys(map).sort(
      (a, b) => b.length - a.length || Number(hasCapital(b)) - Number(hasCapital(a)),
    );
    keyOrderCache.set(map, order);
  }
  return order;
}

export function applyPhoneticMap(text: string, map?: PhoneticMap | null): string {
  if (!map) return text;
  const order = phoneticKeyOrder(map);
  let out = "";
  let at = 0;
  while (at < text.length) {
    const key = order.find((candidate) => {
      const next = text.slice(at, at + candidate.length);
      return hasCapital(candidate) ? next === candidate : next.toLowerCase() === candidate;
    });
    if (key === undefined) {
      out += text[at];
      at += 1;
    } else {
      out += map[key];
      at += key.length;
    }
  }
  return out;
}

export const yehWithHamza = "\u0626";
const hamza = "\u0621";
const hamzaSeatLanguages = new Set(["ur", "pnb", "skr", "bal", "ks"]);

export function isArabicLetter(char: string): boolean {
  const c = char.codePointAt(0);
  if (c === undefined) return false;
  return (
    c === 0x0620 ||
    (c >= 0x0622 && c <= 0x064a) ||
    (c >= 0x066e && c <= 0x066f) ||
    (c >= 0x0671 && c <= 0x06d3) ||
    c === 0x06d5 ||
    (c >= 0x06ee && c <= 0x06ef) ||
    (c >= 0x06fa && c <= 0x06fc) ||
    c === 0x06ff ||
    (c >= 0x0750 && c <= 0x077f)
  );
}

/** A hamza followed by a letter takes its seat on yeh, in the languages written with the Urdu keyboard. */
export function needsYehHamza(languageCode: string, previousChar: string, produced: string): boolean {
  return (
    hamzaSeatLanguages.has(languageCode) &&
    previousChar === hamza &&
    produced.length > 0 &&
    isArabicLetter(produced[0])
  );
}
