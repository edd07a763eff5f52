// The user's own dictionary: four lists kept by the host on the desktop (isam.txt, fale.txt,
// namaloom.txt, english.txt), two arrays in browser storage in the Web edition.
import { host } from "../host/commands";
import { isDesktop } from "../hostCalls";

import type { UserWordLists } from "../host/commandTypes";

export type { UserWordLists };

export type UrduWordCategory = "isam" | "fale" | "namaloom";

export const wordCategories: readonly { id: UrduWordCategory; label: string; urdu: string }[] = [
  { id: "isam", label: "Noun", urdu: "اسم" },
  { id: "fale", label: "Verb", urdu: "فعل" },
  { id: "namaloom", label: "Unknown", urdu: "نامعلوم" },
];

export const urduWordsStorageKey = "varqel.userwords.v1";
export const englishWordsStorageKey = "varqel.englishwords.v1";

export function listUserWords(): Promise<UserWordLists> {
  return host.list_user_words();
}

export async function openUserWordsFolder(): Promise<void> {
  await host.open_user_words_folder();
}

function storedWords(key: string): string[] {
  try {
    const parsed: unknown = JSON.parse(localStorage.getItem(key) ?? "");
    return Array.isArray(parsed) ? parsed.filter((word): word is string => typeof word === "string") : [];
  } catch {
    return [];
  }
}

export function storeWord(key: string, word: string): void {
  const words = storedWords(key);
  if (words.includes(word)) return;
  words.push(word);
  try {
    localStorage.setItem(key, JSON.stringify(words));
  } catch {
    // Storage full or forbidden: the word is known until the page reloads.
  }
}

export async function loadUrduUserWords(): Promise<string[]> {
  if (!isDesktop()) return storedWords(urduWordsStorageKey);
  const lists = await listUserWords();
  return [...lists.isam, ...lists.fale, ...lists.namaloom];
}

export async function loadEnglishUserWords(): Promise<string[]> {
  if (!isDesktop()) return storedWords(englishWordsStorageKey);
  return (await listUserWords()).english ?? [];
}
