// The Urdu checker: the built-in word list plus the user's words, compared in one normalised
// spelling, with suggestions ranked by an edit distance in which letters that sound alike cost half.
import { loadUrduUserWords } from "./userWords";

const marksAndJoiners = /[\u0610-\u061A\u064B-\u065F\u0670\u06D6-\u06ED\u0640\u200C\u200D]/g;
const urduLetterForms: Record<string, string> = {
  "\u064A": "\u06CC",
  "\u0649": "\u06CC",
  "\u0643": "\u06A9",
  "\u0647": "\u06C1",
  "\u0629": "\u06C3",
  "\u06C2": "\u06C1",
  "\u06D3": "\u06D2",
};
const arabicLetterForm = /[\u064A\u0649\u0643\u0647\u0629\u06C2\u06D3]/g;

/** NFC, without diacritics, Quranic marks, tatweel and joiners, Arabic letter forms made Urdu. */
export function normalizeUrduWord(word: string): string {
  return word
    .normalize("NFC")
    .replace(marksAndJoiners, "")
    .replace(arabicLetterForm, (letter) => urduLetterForms[letter]);
}

export const confusableLetterGroups: readonly string[] = [
  "\u06C1\u06BE\u06C3\u062D",
  "\u06CC\u06D2",
  "\u062A\u0679\u0637",
  "\u062F\u0688",
  "\u0631\u0691",
  "\u0633\u0635\u062B",
  "\u0632\u0630\u0636\u0638",
  "\u06A9\u0642",
  "\u0627\u0639",
  "\u0646\u06BA",
  "\u06AF\u063A",
];

// Group number + 1 of every UTF-16 unit; 0 for letters in no group.
const groupOfUnit = new Uint8Array(0x10000);
confusableLetterGroups.forEach((group, index) => {
  for (let i = 0; i < group.length; i++) groupOfUnit[group.charCodeAt(i)] = index + 1;
});

// Costs in halves, so the table works in whole numbers.
function halfCostOfUnits(x: number, y: number): number {
  if (x === y) return 0;
  const group = groupOfUnit[x];
  return group !== 0 && group === groupOfUnit[y] ? 1 : 2;
}

// Two rows reused by every call: suggestions compare one word with thousands.
let previousRow = new Int32Array(32);
let currentRow = new Int32Array(32);

/** Edit distance in UTF-16 units; anything beyond `limit` answers limit + 1. */
export function weightedEditDistance(a: string, b: string, limit: number): number {
  if (Math.abs(a.length - b.length) > limit) return limit + 1;
  if (previousRow.length <= b.length) {
    previousRow = new Int32Array(b.length * 2 + 1);
    currentRow = new Int32Array(b.length * 2 + 1);
  }
  const halfLimit = limit * 2;
  let previous = previousRow;
  let current = currentRow;
  for (let j = 0; j <= b.length; j++) previous[j] = j * 2;
  for (let i = 1; i <= a.length; i++) {
    current[0] = i * 2;
    let rowMinimum = current[0];
    const letter = a.charCodeAt(i - 1);
    for (let j = 1; j <= b.length; j++) {
      let value = previous[j - 1] + halfCostOfUnits(letter, b.charCodeAt(j - 1));
      const deletion = previous[j] + 2;
      const insertion = current[j - 1] + 2;
      if (deletion < value) value = deletion;
      if (insertion < value) value = insertion;
      current[j] = value;
      if (value < rowMinimum) rowMinimum = value;
    }
    if (rowMinimum > halfLimit) return limit + 1;
    const swap = previous;
    previous = current;
    current = swap;
  }
  return previous[b.length] / 2;
}

let urduWordSet: Set<string> | null = null;
let rankOf = new Map<string, number>();
let wordsByLength: Map<number, string[]> | null = null;
let prefixes: Set<string> | null = null;
let loading: Promise<Set<string>> | null = null;
const ignoredUrduWords = new Set<string>();
// Answers of isUrduWordKnown by the word as written: a document repeats its words many times.
const knownAsWritten = new Map<string, boolean>();

export function loadUrduWordList(): Promise<Set<string>> {
  if (urduWordSet) return Promise.resolve(urduWordSet);
  if (loading) return loading;
  loading = (async () => {
    const response = await fetch("/dict/urdu-words.txt");
    if (!response.ok) throw new Error(`The Urdu word list could not be loaded (HTTP ${response.status}).`);
    const lines = (await response.text()).split(/\r?\n/).filter((line) => line !== "");
    const words = new Set(lines);
    const ranks = new Map<string, number>();
    lines.forEach((line, index) => {
      if (!ranks.has(line)) ranks.set(line, index);
    });
    try {
      for (const word of await loadUrduUserWords()) words.add(normalizeUrduWord(word));
    } catch {
      // the built-in list still works without the user's words
    }
    urduWordSet = words;
    knownAsWritten.clear();
    rankOf = ranks;
    wordsByLength = null;
    prefixes = null;
    return words;
  })();
  loading.catch(() => (loading = null));
  return loading;
}

export function isUrduWordKnown(word: string): boolean {
  const remembered = knownAsWritten.get(word);
  if (remembered !== undefined) return remembered;
  const normal = normalizeUrduWord(word);
  const known = normal.length < 2 || ignoredUrduWords.has(normal) || (urduWordSet?.has(normal) ?? false);
  knownAsWritten.set(word, known);
  return known;
}

export function ignoreUrduWord(word: string): void {
  ignoredUrduWords.add(normalizeUrduWord(word));
  knownAsWritten.clear();
}

/** Makes a word the user just added known at once, without reloading the lists. */
export function addKnownUrduWord(word: string): void {
  const normal = normalizeUrduWord(word);
  if (!urduWordSet || urduWordSet.has(normal)) return;
  urduWordSet.add(normal);
  knownAsWritten.clear();
  wordsByLength?.get(normal.length)?.push(normal);
  if (prefixes) for (let end = 1; end <= normal.length; end++) prefixes.add(normal.slice(0, end));
}

function lengthIndex(words: Set<string>): Map<number, string[]> {
  if (!wordsByLength) {
    wordsByLength = new Map();
    for (const word of words) {
      const list = wordsByLength.get(word.length);
      if (list) list.push(word);
      else wordsByLength.set(word.length, [word]);
    }
  }
  return wordsByLength;
}

export function urduWordRank(word: string): number {
  return rankOf.get(word) ?? Number.MAX_SAFE_INTEGER;
}

export function isUrduListWord(word: string): boolean {
  return rankOf.has(word);
}

export function suggestUrduWords(word: string, max = 5): string[] {
  if (!urduWordSet) return [];
  const index = lengthIndex(urduWordSet);
  const normal = normalizeUrduWord(word);
  const limit = normal.length <= 3 ? 1 : 2;
  const found: { word: string; distance: number; rank: number }[] = [];
  for (let length = normal.length - limit; length <= normal.length + limit; length++) {
    for (const candidate of index.get(length) ?? []) {
      const distance = weightedEditDistance(normal, candidate, limit);
      if (distance <= limit) found.push({ word: candidate, distance, rank: urduWordRank(candidate) });
    }
  }
  found.sort((a, b) => a.distance - b.distance || a.rank - b.rank);
  return found.slice(0, max).map((entry) => entry.word);
}

/** Every prefix of every known word (Roman → Urdu looks ahead with it); empty before loading. */
export function urduWordPrefixes(): Set<string> {
  if (!urduWordSet) return new Set();
  if (!prefixes) {
    prefixes = new Set();
    for (const word of urduWordSet) for (let end = 1; end <= word.length; end++) prefixes.add(word.slice(0, end));
  }
  return prefixes;
}
