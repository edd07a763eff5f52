// Runs inside Chromium. Find: the find store's search alone, without the bar around it (see
// findBar.mjs for the keystroke in the Web edition), over the 200-page book of about 1 MB with
// the default options, beside indexOf over the same texts unfolded. Roman → Urdu of a
// 5,000-word frame with the word list loaded, beside the letter-by-letter spelling of the same words.
import urduWords from "../public/dict/urdu-words.txt?raw";
import { useDocumentStore } from "../src/documents/store";
import { useFindStore } from "../src/find/findStore";
import { loadUrduWordList } from "../src/spelling/urduWords";
import { greedyRomanToUrdu, romanToUrdu } from "../src/texttools/romanToUrdu";
import { findBenchDocument, findBenchQueries } from "./findDocument.mjs";

const romanSentence = "yeh aik urdu jumla hai jo safhe ki tarteeb ko azmane ke liye likha gaya hai aur main ne kitab parhi ";

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function timed(work: () => void, rounds = 5): number {
  const times: number[] = [];
  for (let i = 0; i < rounds; i++) {
    const start = performance.now();
    work();
    times.push(performance.now() - start);
  }
  return median(times);
}

export async function run(): Promise<Record<string, number>> {
  window.fetch = async () => new Response(urduWords, { status: 200 });
  const load = (word: string) => useDocumentStore.getState().loadDocument(findBenchDocument(word), null, "bench");
  load("اردو");
  const texts = () => useDocumentStore.getState().pages.map((page) => page.frames[0].text ?? "");
  const characters = texts().reduce((sum, text) => sum + text.length, 0);

  // A key typed before anything is folded: the search folds the whole book itself.
  const find = useFindStore.getState();
  const coldStart = performance.now();
  find.setQuery(findBenchQueries[0]);
  const coldKeystrokeMs = performance.now() - coldStart;

  // The same with the bar opened first, as a user opens it before typing: another book, so
  // nothing folded above is reused.
  load("پنجابی");
  find.setQuery("");
  find.setOpen(true);
  await new Promise((resolve) => setTimeout(resolve, 200));
  const firstStart = performance.now();
  find.setQuery(findBenchQueries[0]);
  const firstKeystrokeMs = performance.now() - firstStart;
  const keystrokeMs = median(findBenchQueries.map((query) => timed(() => find.setQuery(query))));
  const unfolded = texts();
  const anchorIndexOfMs = median(
    findBenchQueries.map((query) =>
      timed(() => {
        let count = 0;
        for (const text of unfolded) for (let at = text.indexOf(query); at >= 0; at = text.indexOf(query, at + query.length)) count++;
        return count;
      }),
    ),
  );
  const matches = useFindStore.getState().matches.length;
  find.setOpen(false);

  await loadUrduWordList();
  const romanFrame = romanSentence.repeat(250);
  const words = romanFrame.split(" ").filter(Boolean);
  const romanToUrduMs = timed(() => romanToUrdu(romanFrame), 3);
  const anchorGreedyMs = timed(() => words.forEach(greedyRomanToUrdu), 3);

  return {
    characters,
    matchesOfKitab: matches,
    coldKeystrokeMs,
    firstKeystrokeMs,
    findKeystrokeMs: keystrokeMs,
    anchorIndexOfMs,
    romanWords: words.length,
    romanToUrduMs,
    anchorGreedyMs,
  };
}
