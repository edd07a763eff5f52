// Adding a word to the user's dictionary: it is stored, then known to the running spelling
// check at once.
import { host } from "../host/commands";
import { isDesktop } from "../hostCalls";
import { addKnownEnglishWord } from "./englishWords";
import { addKnownUrduWord } from "./urduWords";
import { englishWordsStorageKey, storeWord, urduWordsStorageKey, type UrduWordCategory } from "./userWords";

/** The form an Urdu word is stored in: NFC, without tatweel and joiners; diacritics stay. */
function storedUrduWord(word: string): string {
  return word.normalize("NFC").replace(/[\u0640\u200C\u200D]/g, "");
}

export async function addUrduUserWord(word: string, category: UrduWordCategory): Promise<void> {
  const stored = storedUrduWord(word);
  if (isDesktop()) await host.add_user_word({ category, word: stored });
  else storeWord(urduWordsStorageKey, stored);
  addKnownUrduWord(stored);
}

export async function addEnglishUserWord(word: string): Promise<void> {
  const stored = word.replace(/\u2019/g, "'").trim();
  if (isDesktop()) await host.add_user_word({ category: "english", word: stored });
  else storeWord(englishWordsStorageKey, stored);
  addKnownEnglishWord(stored);
}
