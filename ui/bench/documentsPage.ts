// Runs inside Chromium: loads a generated 500-page Urdu document through the store, writes
// it back out, types 100 steps into it, and reports times and heap sizes.
import { documentText, textToHtml } from "../src/documents/model";
import { useDocumentStore } from "../src/documents/store";

const pageCount = 500;
const framesPerPage = 10;
const typingSteps = 100;

const urduSentence = "یہ ایک اردو جملہ ہے جو صفحے کی ترتیب کو آزمانے کے لیے لکھا گیا ہے۔ ";

type Markup = "plain" | "rich";

// Rich lines carry a paragraph style and a coloured word, so every frame takes the full clean.
function richHtml(lines: string[]): string {
  return lines
    .map((line) => `<div style="text-align: center;"><span style="color: #c0392b;">${line.slice(0, 3)}</span>${line.slice(3)}</div>`)
    .join("");
}

function frameRecord(page: number, index: number, markup: Markup) {
  const isPageFrame = index === 0;
  const lines = Array.from({ length: isPageFrame ? 12 : 2 }, (_, line) => `${line + 1}: ${urduSentence.repeat(2)}`);
  const text = lines.join("\n");
  return {
    id: `frame-${page * 100 + index + 1}`,
    x: isPageFrame ? 40 : 60 + index * 10,
    y: isPageFrame ? 40 : 80 + index * 90,
    width: isPageFrame ? 714 : 300,
    height: isPageFrame ? 1043 : 80,
    text,
    html: markup === "plain" ? textToHtml(text) : richHtml(lines),
    fontSize: 24,
    fontKey: "noto-nastaliq",
    lang: "ur",
    dir: "rtl",
    bold: false,
    italic: false,
    underline: false,
    align: "right",
    color: "#1a1714",
    lineHeight: 1.7,
    letterSpacing: 0,
    fill: "transparent",
    borderWidth: 0,
    borderColor: "#e3dccf",
    isPageFrame,
    kind: "text",
  };
}

function generatedDocumentText(markup: Markup): string {
  const pages = Array.from({ length: pageCount }, (_, page) => ({
    id: `page-${page * 100}`,
    width: 794,
    height: 1123,
    margin: 40,
    frames: Array.from({ length: framesPerPage }, (_, index) => frameRecord(page, index, markup)),
  }));
  return JSON.stringify({ version: 1, pages });
}

declare const gc: () => void;

function heapBytes(): number {
  gc();
  return (performance as unknown as { memory: { usedJSHeapSize: number } }).memory.usedJSHeapSize;
}

function milliseconds(work: () => void): number {
  const start = performance.now();
  work();
  return performance.now() - start;
}

const store = useDocumentStore.getState;

function loadMs(fileText: string): { parseMs: number; normalizeMs: number } {
  let parsed: unknown;
  const parseMs = milliseconds(() => {
    parsed = JSON.parse(fileText);
  });
  return { parseMs, normalizeMs: milliseconds(() => store().loadDocument(parsed, "/bench.vqm", "bench.vqm")) };
}

export function run() {
  const rich = loadMs(generatedDocumentText("rich"));
  const fileText = generatedDocumentText("plain");
  const heapBefore = heapBytes();

  const { parseMs, normalizeMs } = loadMs(fileText);
  const heapLoaded = heapBytes();

  let savedChars = 0;
  const toDocFileAndTextMs = milliseconds(() => {
    savedChars = documentText(store().toDocFile()).length;
  });

  const { id: pageId, frames } = store().pages[250];
  const frameId = frames[0].id;
  const stepMs: number[] = [];
  for (let step = 0; step < typingSteps; step++) {
    const frame = store().pages[250].frames[0];
    const text = `${frame.text}لفظ `;
    stepMs.push(milliseconds(() => store().updateFrame(pageId, frameId, { text, html: textToHtml(text) })));
  }
  const heapTyped = heapBytes();
  const documentBytes = heapLoaded - heapBefore;
  const historyBytes = heapTyped - heapLoaded;
  stepMs.sort((a, b) => a - b);

  return {
    pages: store().pages.length,
    frames: store().pages.reduce((sum, page) => sum + page.frames.length, 0),
    fileChars: fileText.length,
    savedChars,
    parseMs,
    normalizeMs,
    loadAndNormalizeMs: parseMs + normalizeMs,
    richParseMs: rich.parseMs,
    richNormalizeMs: rich.normalizeMs,
    richLoadAndNormalizeMs: rich.parseMs + rich.normalizeMs,
    toDocFileAndTextMs,
    undoSteps: store().past.length,
    typingStepMedianMs: stepMs[Math.floor(stepMs.length / 2)],
    typingStep95thMs: stepMs[Math.floor(stepMs.length * 0.95)],
    typingStepMaxMs: stepMs[stepMs.length - 1],
    documentHeapMB: documentBytes / 2 ** 20,
    historyHeapMB: historyBytes / 2 ** 20,
    historyToDocument: historyBytes / documentBytes,
  };
}
