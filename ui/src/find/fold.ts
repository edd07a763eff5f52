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

export interface FoldedText {
  text: string;
  /** For each unit of `text`, the position it came from in the original; then the original's length. */
  map: Int32Array;
}

// Folding works on UTF-16 units: every character it changes or drops lies in the Basic
// Multilingual Plane, and a surrogate pair is only lower-cased, as a whole.
const aerabUnit = new Uint8Array(0x10000);
for (const [from, to] of [[0x0610, 0x061a], [0x064b, 0x065f], [0x0670, 0x0670], [0x06d6, 0x06ed]]) aerabUnit.fill(1, from, to + 1);
const similarUnit = new Uint16Array(0x10000);
for (const [letter, base] of Object.entries(similarLetterMap)) similarUnit[letter.charCodeAt(0)] = base.charCodeAt(0);

// A letter whose lower case has another length (İ) keeps its own form, so the map stays one unit to one.
function lowerUnit(code: number): number {
  if (code < 0x80) return code >= 0x41 && code <= 0x5a ? code + 32 : code;
  const lower = String.fromCharCode(code).toLowerCase();
  return lower.length === 1 ? lower.charCodeAt(0) : code;
}

function foldUnit(code: number, options: FindOptions): number {
  if (options.ignoreAerab && aerabUnit[code]) return -1;
  if (!options.flexible) return code;
  if (code === 0x0640) return -1;
  if (code >= 0x0660 && code <= 0x0669) return code - 0x0660 + 0x30;
  if (code >= 0x06f0 && code <= 0x06f9) return code - 0x06f0 + 0x30;
  return similarUnit[code] || code;
}

// Each unit's fold, worked out the first time it is met, one table per set of folding options:
// a book-long text then folds at the speed of a table look-up per unit. Besides a unit, an
// entry says "left out", "not worked out yet", "first half of a surrogate pair" or "second half".
const dropped = -1;
const foldedUnknown = -2;
const pairStart = -3;
const pairEnd = -4;
const unitTables = new Map<string, Int32Array>();

function unitTable(options: FindOptions): Int32Array {
  const key = foldKey(options);
  let table = unitTables.get(key);
  if (!table) {
    table = new Int32Array(0x10000).fill(foldedUnknown).fill(pairStart, 0xd800, 0xdc00).fill(pairEnd, 0xdc00, 0xe000);
    unitTables.set(key, table);
  }
  return table;
}

function foldUnitWithCase(code: number, options: FindOptions): number {
  const folded = foldUnit(code, options);
  return folded < 0 || options.caseSensitive ? folded : lowerUnit(folded);
}

// The folded text is written as UTF-8 and decoded in one call: of the ways to make a string
// from many units, the UTF-8 decoder is the fast one in both WebKit and Chromium. ignoreBOM
// keeps a leading U+FEFF in the text instead of dropping it, so the map stays true.
const utf8 = new TextDecoder("utf-8", { ignoreBOM: true });
const replacementCharacter = 0xfffd;

// Folding writes into these and copies out only what it hands back: a new typed array for
// every frame of a book costs more than folding it.
let scratchBytes = new Uint8Array(3 * 4096);
let scratchMap = new Int32Array(4097);
let foldedUnits = 0;

/** Folds `text` into the scratch arrays: its UTF-8 bytes and, per UTF-16 unit, where it came from. The byte length. */
function foldIntoScratch(text: string, options: FindOptions): number {
  // A text built piece by piece is read unit by unit far faster once it is one flat string;
  // indexOf makes it one.
  text.indexOf("\uFFFF");
  const end = text.length;
  if (scratchMap.length <= end) {
    const size = 2 ** Math.ceil(Math.log2(end + 1));
    scratchBytes = new Uint8Array(3 * size);
    scratchMap = new Int32Array(size + 1);
  }
  const bytes = scratchBytes;
  const map = scratchMap;
  const table = unitTable(options);
  let length = 0;
  let units = 0;
  for (let at = 0; at < end; at++) {
    const code = text.charCodeAt(at);
    let folded = table[code];
    if (folded < 0) {
      if (folded === dropped) continue;
      if (folded === foldedUnknown) {
        folded = table[code] = foldUnitWithCase(code, options);
        if (folded === dropped) continue;
      } else if (folded === pairStart && at + 1 < end && table[text.charCodeAt(at + 1)] === pairEnd) {
        const pair = text.slice(at, at + 2);
        const point = (options.caseSensitive || pair.toLowerCase().length !== 2 ? pair : pair.toLowerCase()).codePointAt(0)!;
        bytes[length] = 0xf0 | (point >> 18);
        bytes[length + 1] = 0x80 | ((point >> 12) & 63);
        bytes[length + 2] = 0x80 | ((point >> 6) & 63);
        bytes[length + 3] = 0x80 | (point & 63);
        length += 4;
        map[units] = map[units + 1] = at;
        units += 2;
        at++;
        continue;
      } else {
        // Half a surrogate pair alone stands for no character.
        folded = replacementCharacter;
      }
    }
    if (folded < 0x80) {
      bytes[length++] = folded;
    } else if (folded < 0x800) {
      bytes[length] = 0xc0 | (folded >> 6);
      bytes[length + 1] = 0x80 | (folded & 63);
      length += 2;
    } else {
      bytes[length] = 0xe0 | (folded >> 12);
      bytes[length + 1] = 0x80 | ((folded >> 6) & 63);
      bytes[length + 2] = 0x80 | (folded & 63);
      length += 3;
    }
    map[units++] = at;
  }
  map[units] = end;
  foldedUnits = units;
  return length;
}

/** The text folded afresh, without looking in or filling the cache of `foldFindText`. */
export function foldTextUncached(text: string, options: FindOptions): FoldedText {
  const folded = utf8.decode(scratchBytes.subarray(0, foldIntoScratch(text, options)));
  return { text: folded, map: scratchMap.slice(0, foldedUnits + 1) };
}

/** The folded text alone, for when its position map is not needed (yet). */
export function foldTextOnly(text: string, options: FindOptions): string {
  return utf8.decode(scratchBytes.subarray(0, foldIntoScratch(text, options)));
}

/** The options that change the folded text; Whole word only judges the matches. */
export function foldKey(options: FindOptions): string {
  return `${+options.ignoreAerab}${+options.flexible}${+options.caseSensitive}`;
}

// The frames' texts stay the same from one keystroke to the next: their folds are kept.
const foldCache = new Map<string, Map<string, FoldedText>>();
const foldCacheLimit = 4096;

/** The text folded for comparison (lower-cased too unless the search is case-sensitive), with its position map. */
export function foldFindText(text: string, options: FindOptions): FoldedText {
  const key = foldKey(options);
  let cache = foldCache.get(key);
  if (!cache) foldCache.set(key, (cache = new Map()));
  let folded = cache.get(text);
  if (!folded) {
    if (cache.size >= foldCacheLimit) cache.clear();
    folded = foldTextUncached(text, options);
    cache.set(text, folded);
  }
  return folded;
}

const wordCharacter = /[\p{L}\p{M}\p{N}]/u;

/** Letters, marks and numbers make words; Arabic-script punctuation such as ۔ ، ؟ separates them. */
export function isWordChar(character: string | undefined): boolean {
  return character !== undefined && wordCharacter.test(character);
}

function characterBefore(text: string, position: number): string | undefined {
  if (position <= 0) return undefined;
  const low = text.charCodeAt(position - 1);
  const start = low >= 0xdc00 && low <= 0xdfff && position >= 2 ? position - 2 : position - 1;
  return String.fromCodePoint(text.codePointAt(start)!);
}

function characterAt(text: string, position: number): string | undefined {
  return position < text.length ? String.fromCodePoint(text.codePointAt(position)!) : undefined;
}

/** Whether `text` from `start` to `end` is a whole word: no word character touches it on either side. */
export function isWholeWord(text: string, start: number, end: number): boolean {
  return !isWordChar(characterBefore(text, start)) && !isWordChar(characterAt(text, end));
}
