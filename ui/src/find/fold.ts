// Folding for search: Urdu is written in many equivalent ways (with or without aerab, Arabic or
// Urdu letter forms, kashida, three sets of digits), so text and query are compared folded while
// matches are reported in the text as written.

export interface FindOptions {
  ignoreAerab: boolean;
  flexible: boolean;
  caseSensitive: boolean;
  wholeWord: boolean;
}

export const defaultFindOptions: FindOptions = { ignoreAerab: true, flexible: true, caseSensitive: false, wholeWord: false };

export const aerabPattern = /[\u0610-\u061A\u064B-\u065F\u0670\u06D6-\u06ED]/;

export const similarLetterMap: Readonly<Record<string, string>> = {
  "\u064A": "\u06CC", "\u0649": "\u06CC", "\u06D2": "\u06CC", "\u06D3": "\u06CC",
  "\u0643": "\u06A9",
  "\u0647": "\u06C1", "\u06C3": "\u06C1", "\u0629": "\u06C1",
  "\u0622": "\u0627", "\u0623": "\u0627", "\u0625": "\u0627", "\u0671": "\u0627",
  "\u0624": "\u0621", "\u0626": "\u0621",
};

/** One character folded: "" when it is left out of the comparison. */
export function foldFindChar(character: string, options: FindOptions): string {
  if (options.ignoreAerab && aerabPattern.test(character)) return "";
  if (!options.flexible) return character;
  if (character === "\u0640") return "";
  const code = character.charCodeAt(0);
  if (code >= 0x0660 && code <= 0x0669) return String(code - 0x0660);
  if (code >= 0x06f0 && code <= 0x06f9) return String(code - 0x06f0);
  return similarLetterMap[character] ?? character;
}

export interface FoldedText {
  text: string;
  /** For each unit of `text`, the position it came from in the original; then the original's length. */
  map: number[];
}

// A letter whose lower case has another length (İ) keeps its own form, so the map stays one unit to one.
function lowerOne(character: string): string {
  const lower = character.toLowerCase();
  return lower.length === character.length ? lower : character;
}

/** The text folded for comparison (lower-cased too unless the search is case-sensitive), with its position map. */
export function foldFindText(text: string, options: FindOptions): FoldedText {
  let folded = "";
  const map: number[] = [];
  const folds = options.ignoreAerab || options.flexible;
  for (let at = 0; at < text.length; ) {
    const code = text.codePointAt(at)!;
    const character = String.fromCodePoint(code);
    let kept = folds ? foldFindChar(character, options) : character;
    if (!options.caseSensitive) kept = lowerOne(kept);
    folded += kept;
    for (let unit = 0; unit < kept.length; unit++) map.push(at);
    at += character.length;
  }
  map.push(text.length);
  return { text: folded, map };
}

const wordCharacter = /[\p{L}\p{M}\p{N}]/u;

/** Letters, marks and numbers make words; Arabic-script punctuation such as ۔ ، ؟ separates them. */
export function isWordChar(character: string | undefined): boolean {
  return character !== undefined && wordCharacter.test(character);
}
