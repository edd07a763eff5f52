// Runs inside Chromium: Spell Check over a 200-page Urdu document of about 250 words a page.
// Figures: the marks of all editors found and painted, one live re-mark (its main-thread
// stall), and Urdu suggestions beside nspell's English ones; each beside its anchor.
import enUsAff from "../public/dict/en-US.aff?raw";
import enUsDic from "../public/dict/en-US.dic?raw";
import urduWords from "../public/dict/urdu-words.txt?raw";
import { loadEnglishDictionary, suggestEnglishWords } from "../src/spelling/englishWords";
import { englishWordPattern, liveFrameEditors, spellText, urduWordPattern } from "../src/spelling/findMisspellings";
import { currentSpellMarks, markAllMisspellings } from "../src/spelling/spellCheck";
import { loadUrduWordList, suggestUrduWords } from "../src/spelling/urduWords";

const pageCount = 200;
// 25 words of everyday prose with one English word; one word (آزمانے) is not in the list.
const sentence = "یہ ایک اردو جملہ ہے جو صفحے کی ترتیب کو آزمانے کے لیے لکھا گیا ہے اور میں نے کتاب پڑھی Pakistan ہے۔ ";

const files: Record<string, string> = {
  "/dict/urdu-words.txt": urduWords,
  "/dict/en-US.aff": enUsAff,
  "/dict/en-US.dic": enUsDic,
};

function serveDictionaries(): void {
  window.fetch = async (input) => new Response(files[String(input)] ?? "", { status: files[String(input)] ? 200 : 404 });
}

function buildDocument(): void {
  for (let page = 0; page < pageCount; page++) {
    const editor = document.createElement("div");
    editor.className = "text-frame-edit";
    editor.setAttribute("contenteditable", "true");
    editor.setAttribute("lang", "ur");
    editor.dir = "rtl";
    editor.innerHTML = Array.from({ length: 10 }, () => `<div>${sentence}</div>`).join("");
    document.body.append(editor);
  }
}

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function timed(work: () => void, runs = 5): number {
  return median(
    Array.from({ length: runs }, () => {
      const start = performance.now();
      work();
      return performance.now() - start;
    }),
  );
}

const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => resolve(undefined)));

export async function run(): Promise<Record<string, number>> {
  serveDictionaries();
  buildDocument();
  const loadStart = performance.now();
  await Promise.all([loadUrduWordList(), loadEnglishDictionary()]);
  const loadMs = performance.now() - loadStart;

  let words = 0;
  const anchorMs = timed(() => {
    words = 0;
    for (const editor of liveFrameEditors()) {
      const { text } = spellText(editor);
      for (const _ of text.matchAll(urduWordPattern)) words++;
      for (const _ of text.matchAll(englishWordPattern)) words++;
    }
  });

  const paintedStart = performance.now();
  markAllMisspellings();
  await nextFrame();
  const markedAndPaintedMs = performance.now() - paintedStart;
  const remarkMs = timed(markAllMisspellings);

  const urduWord = "پاکستاں";
  const englishWord = "Pakistn";
  suggestUrduWords(urduWord);
  const urduSuggestMs = timed(() => suggestUrduWords(urduWord), 9);
  const englishSuggestMs = timed(() => suggestEnglishWords(englishWord), 9);

  return {
    words,
    marks: currentSpellMarks().length,
    dictionaryLoadMs: loadMs,
    anchorWalkSplitMs: anchorMs,
    f7MarkedPaintedMs: markedAndPaintedMs,
    liveRemarkStallMs: remarkMs,
    urduSuggestMs,
    nspellSuggestMs: englishSuggestMs,
  };
}
