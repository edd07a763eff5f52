// Runs inside Chromium. Find: one keystroke of the find field over a 200-page Urdu document of
// about 1 MB with the default options (the store's search, which the counter reads), beside
// indexOf over the same texts unfolded. Roman → Urdu of a 5,000-word frame with the word list
// loaded, beside the letter-by-letter spelling of the same words.
import urduWords from "../public/dict/urdu-words.txt?raw";
import { createPage, textToHtml } from "../src/documents/model";
import { useDocumentStore } from "../src/documents/store";
import { useFindStore } from "../src/find/findStore";
import { loadUrduWordList } from "../src/spelling/urduWords";
import { greedyRomanToUrdu, romanToUrdu } from "../src/texttools/romanToUrdu";

const pageCount = 200;
// About 2,600 characters a page, with aerab, Arabic letter forms, kashida and digits among them.
const sentence = "یہ ایک اردو جملہ ہے جو صفحے کی ترتیب کو آزمانے کے لیے لکِھا گیا ہے اور مَیں نے كتاب پڑھـی ۱۲۳ بار۔ ";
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
  const pages = Array.from({ length: pageCount }, () => {
    const page = createPage();
    const text = sentence.repeat(26);
    page.frames[0] = { ...page.frames[0], text, html: textToHtml(text) };
    return page;
  });
  useDocumentStore.getState().loadDocument({ pages }, null, "bench");
  const texts = () => useDocumentStore.getState().pages.map((page) => page.frames[0].text ?? "");
  const characters = texts().reduce((sum, text) => sum + text.length, 0);

  const queries = ["ک", "کت", "کتا", "کتاب"];
  const find = useFindStore.getState();
  const coldStart = performance.now();
  find.setQuery(queries[0]);
  const coldKeystrokeMs = performance.now() - coldStart;

  // The same with the bar opened first, as a user opens it before typing: other texts, so
  // nothing folded above is reused.
  const otherPages = useDocumentStore.getState().pages.map((page) => {
    const text = sentence.replace("اردو", "پنجابی").repeat(26);
    return { ...page, frames: [{ ...page.frames[0], text, html: textToHtml(text) }] };
  });
  useDocumentStore.getState().loadDocument({ pages: otherPages }, null, "bench");
  find.setQuery("");
  find.setOpen(true);
  await new Promise((resolve) => setTimeout(resolve, 50));
  const firstStart = performance.now();
  find.setQuery(queries[0]);
  const firstKeystrokeMs = performance.now() - firstStart;
  const keystrokeMs = median(queries.map((query) => timed(() => find.setQuery(query))));
  const unfolded = texts();
  const anchorIndexOfMs = median(
    queries.map((query) =>
      timed(() => {
        let count = 0;
        for (const text of unfolded) for (let at = text.indexOf(query); at >= 0; at = text.indexOf(query, at + query.length)) count++;
        return count;
      }),
    ),
  );
  const matches = useFindStore.getState().matches.length;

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
