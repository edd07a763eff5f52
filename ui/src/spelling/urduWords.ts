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

const groupOfLetter = new Map<number, number>();
confusableLetterGroups.forEach((group, index) => {
  for (let i = 0; i < group.length; i++) groupOfLetter.set(group.charCodeAt(i), index);
});

function costOfCodes(x: number, y: number): number {
  if (x === y) return 0;
  const group = groupOfLetter.get(x);
  return group !== undefined && group === groupOfLetter.get(y) ? 0.5 : 1;
}

export function substitutionCost(x: string, y: string): number {
  return costOfCodes(x.charCodeAt(0), y.charCodeAt(0));
}

/** Edit distance in UTF-16 units; anything beyond `limit` answers limit + 1. */
export function weightedEditDistance(a: string, b: string, limit: number): number {
  if (Math.abs(a.length - b.length) > limit) return limit + 1;
  let previous = new Float64Array(b.length + 1);
  let current = new Float64Array(b.length + 1);
  for (let j = 0; j <= b.length; j++) previous[j] = j;
  for (let i = 1; i <= a.length; i++) {
    current[0] = i;
    let rowMinimum = i;
    const letter = a.charCodeAt(i - 1);
    for (let j = 1; j <= b.length; j++) {
      const value = Math.min(
        previous[j] + 1,
        current[j - 1] + 1,
        previous[j - 1] + costOfCodes(letter, b.charCodeAt(j - 1)),
      );
      current[j] = value;
      if (value < rowMinimum) rowMinimum = value;
    }
    if (rowMinimum > limit) return limit + 1;
    [previous, current] = [current, previous];
  }
  return previous[b.length];
}

let urduWordSet: Set<string> | null = null;
let rankOf = new Map<string, number>();
let wordsByLength: Map<number, string[]> | null = null;
let prefixes: Set<string> | null = null;
let loading: Promise<Set<string>> | null = null;
const ignoredUrduWords = new Set<string>();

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
    rankOf = ranks;
    wordsByLength = null;
    prefixes = null;
    return words;
  })();
  loading.catch(() => (loading = null));
  return loading;
}

export function isUrduWordKnown(word: string): boolean {
  const normal = normalizeUrduWord(word);
  return normal.length < 2 || ignoredUrduWords.has(normal) || (urduWordSet?.has(normal) ?? false);
}

export function ignoreUrduWord(word: string): void {
  ignoredUrduWords.add(normalizeUrduWord(word));
}

/** Makes a word the user just added known at once, without reloading the lists. */
export function addKnownUrduWord(word: string): void {
  const normal = normalizeUrduWord(word);
  if (!urduWordSet || urduWordSet.has(normal)) return;
  urduWordSet.add(normal);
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
