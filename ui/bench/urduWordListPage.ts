// Runs inside Chromium: how many correct words of ordinary Urdu prose the Urdu checker marks,
// beside the size of the built-in word list. Anchor, in the same run: the same prose against
// the list's first 14,000 words (the size of the earlier list).
import prose from "../../tests/desktop/urdu_prose.txt?raw";
import urduWords from "../public/dict/urdu-words.txt?raw";
import { urduWordPattern } from "../src/spelling/findMisspellings";
import { isUrduWordKnown, loadUrduWordList, normalizeUrduWord } from "../src/spelling/urduWords";

const anchorSize = 14_000;

export async function run(): Promise<Record<string, number>> {
  window.fetch = async () => new Response(urduWords, { status: 200 });
  await loadUrduWordList();
  const lines = urduWords.split(/\r?\n/).filter(Boolean);
  const anchorList = new Set(lines.slice(0, anchorSize));
  const words = [...prose.matchAll(urduWordPattern)].map((match) => match[0]);
  const counted = words.filter((word) => normalizeUrduWord(word).length >= 2);
  const marked = counted.filter((word) => !isUrduWordKnown(word));
  const markedByAnchor = counted.filter((word) => !anchorList.has(normalizeUrduWord(word)));
  return {
    listWords: lines.length,
    proseWords: counted.length,
    marked: marked.length,
    marksPer100: (100 * marked.length) / counted.length,
    anchorListWords: anchorList.size,
    anchorMarksPer100: (100 * markedByAnchor.length) / counted.length,
  };
}
