// The English checker: a Hunspell dictionary (American or British, by preference) plus the
// user's English words.
import type { NSpell } from "nspell";
import { getPref, setPrefs } from "../prefs";
import { loadEnglishUserWords } from "./userWords";

export type EnglishDictionaryId = "en-US" | "en-GB";

export const englishDictionaries: readonly { id: EnglishDictionaryId; label: string; hint: string }[] = [
  { id: "en-US", label: "English (US)", hint: "American spelling: color, center, organize" },
  { id: "en-GB", label: "English (UK)", hint: "British spelling: colour, centre, organise" },
];

export function getEnglishDictionaryId(): EnglishDictionaryId {
  return getPref("spellEnglish") === "en-GB" ? "en-GB" : "en-US";
}

export function setEnglishDictionaryId(id: EnglishDictionaryId): void {
  setPrefs({ spellEnglish: id });
}

export function englishDictionaryLabel(): string {
  const id = getEnglishDictionaryId();
  return englishDictionaries.find((entry) => entry.id === id)!.label;
}

let checker: NSpell | null = null;
let checkerId: EnglishDictionaryId | null = null;
let loading: { id: EnglishDictionaryId; promise: Promise<NSpell> } | null = null;
const userWords = new Set<string>();
const ignoredWords = new Set<string>();
// Answers of isEnglishWordCorrect by the word as written, for the checker they came from.
const correctAsWritten = new Map<string, boolean>();
let answersFrom: NSpell | null = null;

export function loadEnglishDictionary(): Promise<NSpell> {
  const id = getEnglishDictionaryId();
  if (checker && checkerId === id) return Promise.resolve(checker);
  if (loading?.id === id) return loading.promise;
  checker = null;
  checkerId = id;
  const current: { promise?: Promise<NSpell> } = {};
  const promise = (async () => {
    const [aff, dic] = await Promise.all([fetch(`/dict/${id}.aff`), fetch(`/dict/${id}.dic`)]);
    const failed = [aff, dic].find((response) => !response.ok);
    if (failed) throw new Error(`The English dictionary could not be loaded (HTTP ${failed.status}).`);
    // The checker's code loads with its first dictionary, not with the program.
    const { default: nspell } = await import("nspell");
    const loaded = nspell({ aff: await aff.text(), dic: await dic.text() });
    try {
      for (const word of await loadEnglishUserWords()) {
        userWords.add(word.toLowerCase());
        loaded.add(word);
      }
    } catch {
      // the dictionary still works without the user's words
    }
    if (loading?.promise === current.promise) {
      checker = loaded;
      loading = null;
    }
    return loaded;
  })();
  current.promise = promise;
  loading = { id, promise };
  promise.catch(() => {
    if (loading?.promise === promise) {
      loading = null;
      checkerId = null;
    }
  });
  return promise;
}

function plainForm(word: string): string {
  return word.replace(/\u2019/g, "'").replace(/^'+|'+$/g, "");
}

export function isEnglishWordCorrect(word: string): boolean {
  if (answersFrom !== checker) {
    correctAsWritten.clear();
    answersFrom = checker;
  }
  let correct = correctAsWritten.get(word);
  if (correct === undefined) {
    correct = checkEnglishWord(word);
    correctAsWritten.set(word, correct);
  }
  return correct;
}

function checkEnglishWord(word: string): boolean {
  const plain = plainForm(word);
  if (plain.length < 2 || /\d/.test(plain) || plain === plain.toUpperCase()) return true;
  const lower = plain.toLowerCase();
  if (ignoredWords.has(lower) || userWords.has(lower)) return true;
  if (!checker) return true;
  if (checker.correct(plain)) return true;
  return /^\p{Lu}[\p{Ll}']*$/u.test(plain) && checker.correct(lower);
}

export function suggestEnglishWords(word: string, max = 5): string[] {
  if (!checker) return [];
  const plain = word.replace(/\u2019/g, "'");
  const capital = /^\p{Lu}/u.test(plain);
  const suggestions = checker
    .suggest(plain)
    .map((suggestion) => (capital ? suggestion.charAt(0).toUpperCase() + suggestion.slice(1) : suggestion));
  return [...new Set(suggestions)].slice(0, max);
}

export function ignoreEnglishWord(word: string): void {
  ignoredWords.add(plainForm(word).toLowerCase());
  correctAsWritten.clear();
}

/** Makes a word the user just added correct at once. */
export function addKnownEnglishWord(word: string): void {
  userWords.add(word.toLowerCase());
  checker?.add(word);
  correctAsWritten.clear();
}
