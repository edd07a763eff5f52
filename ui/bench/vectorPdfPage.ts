// Runs inside Chromium: exports a generated 100-page Urdu document (about 900 characters a page,
// Noto Nastaliq Urdu 28 px) as a vector PDF with the invisible text layer, and reports where the
// time goes on the page's side. The host's layout is stood in for by the test host answering with
// glyph outlines of the real host (the committed answer with its table of outlines, repeated to
// fill a page), so the figures are the page's own: the PDF writer and its invisible text layer.
// The host's own layout time and the bridge are measured in the desktop program.
// Usage (in ui/): node bench/runPage.mjs bench/vectorPdfPage.ts
import type { Page } from "../src/documents/model";
import { useDocumentStore } from "../src/documents/store";
import type { TabledLayoutGlyph, TabledLayoutResult } from "../src/hostCalls";
import { renderVectorPdf } from "../src/output/pdf/exportPdf";
import hostLayout from "../src/output/pdf/fixtures/nastaliq-28px-layout-table.json";
import { installHostDouble, type HostAnswer, type HostDouble } from "../src/testing/hostDouble";
// The bench page is not served: its fonts travel inside the script.
import naskhUrl from "../public/fonts/NotoNaskhArabic-Regular.ttf?url";
import nastaliqUrl from "../public/fonts/NotoNastaliqUrdu-Regular.ttf?url";

const pageCount = 100;
const sentence = "یہ ایک اردو جملہ ہے جو صفحے کی ترتیب کو آزمانے کے لیے لکھا گیا ہے، سال 2024 میں۔ ";
const pageText = Array.from({ length: 12 }, () => sentence).join("").slice(0, 900);

function shifted(glyph: TabledLayoutGlyph, dx: number, dy: number): TabledLayoutGlyph {
  return { ...glyph, pen_x: glyph.pen_x + dx, pen_y: glyph.pen_y + dy };
}

// 18 lines of three copies of the host's first line: about as many glyphs as 900 characters.
export function pageLayout(): TabledLayoutResult {
  const host = hostLayout as TabledLayoutResult;
  const line = host.lines[0];
  const lines = Array.from({ length: 18 }, (_, i) => ({
    glyphs: [0, 230, 460].flatMap((dx) => line.glyphs.map((g) => shifted(g, dx, i * 47.6))),
    width: 690,
    baseline_y: line.baseline_y + i * 47.6,
  }));
  return { lines, used_height: 18 * 47.6 + 20, rtl: true, outlines: host.outlines };
}

export function documentPages(): Page[] {
  return Array.from({ length: pageCount }, (_, i) => ({
    id: `page-${i}`,
    width: 794,
    height: 1123,
    frames: [
      {
        id: `frame-${i}`, x: 40, y: 40, width: 714, height: 1043, text: pageText, fontSize: 28, fontKey: "noto-nastaliq",
        lang: "ur", dir: "rtl" as const, bold: false, italic: false, underline: false, align: "right" as const,
        color: "#1a1714", lineHeight: 1.7, letterSpacing: 0, fill: "transparent", borderWidth: 0, borderColor: "#e3dccf",
        isPageFrame: true, kind: "text" as const,
      },
    ],
  }));
}

export function showPages(pages: Page[]): void {
  for (const page of pages) {
    const element = document.createElement("div");
    element.className = "page";
    element.setAttribute("data-page-id", page.id);
    element.style.cssText = "position: relative; width: 794px; height: 1123px; direction: rtl;";
    const frame = document.createElement("div");
    frame.setAttribute("data-frame-id", page.frames[0].id);
    frame.style.cssText = "position: absolute; left: 40px; top: 40px; width: 714px; height: 1043px; font-size: 28px; line-height: 1.7;";
    frame.textContent = pageText;
    element.append(frame);
    document.body.append(element);
  }
}

export function serveFonts(): void {
  const files: Record<string, string> = { "NotoNastaliqUrdu-Regular.ttf": nastaliqUrl, "NotoNaskhArabic-Regular.ttf": naskhUrl };
  const realFetch = window.fetch.bind(window);
  window.fetch = (input: RequestInfo | URL) => {
    const name = String(input).split("/").pop() ?? "";
    return realFetch(files[name] ?? String(input));
  };
}

/** The host stood in for by the test host: `layout` answers each layout call. */
export function standInHost(layout: HostAnswer): HostDouble {
  const host = installHostDouble();
  host.answer("layout_text", layout);
  return host;
}

export async function run(): Promise<Record<string, number>> {
  serveFonts();
  const answer = JSON.stringify(pageLayout());
  let decodeMs = 0;
  let peakHeap = 0;
  const sampleHeap = () => {
    const memory = (performance as unknown as { memory?: { usedJSHeapSize: number } }).memory;
    if (memory) peakHeap = Math.max(peakHeap, memory.usedJSHeapSize);
  };
  standInHost((args) => {
    const t1 = performance.now();
    const result = JSON.parse(answer) as TabledLayoutResult;
    decodeMs += performance.now() - t1;
    sampleHeap();
    return args.outlines === "table" ? result : null;
  });
  const pages = documentPages();
  useDocumentStore.setState({ pages });
  showPages(pages);
  const started = performance.now();
  const { bytes } = await renderVectorPdf(pages, { embedFonts: true });
  const totalMs = performance.now() - started;
  sampleHeap();
  return {
    pages: pageCount,
    "total ms": totalMs,
    "layout answers in ms": decodeMs,
    "writing the PDF ms": totalMs - decodeMs,
    "file size KiB": bytes.length / 1024,
    "peak heap MiB": peakHeap / 1048576,
  };
}
