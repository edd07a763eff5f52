// Runs inside Chromium (started with --expose-gc): what ten vector PDF exports of the 100-page
// Urdu document leave alive. The live JavaScript heap after a full collection is measured once the
// document is shown (the anchor), after the first export and after the tenth; an export that
// keeps something once it is over shows as growth past the first. The host's layout is stood in
// for as in vectorPdfPage.ts; the desktop program's web process is measured by
// scripts/bench-pdf-memory.
// Usage (in ui/): node bench/runPage.mjs bench/vectorPdfMemoryPage.ts
import { useDocumentStore } from "../src/documents/store";
import { renderVectorPdf } from "../src/output/pdf/exportPdf";
import { documentPages, pageLayout, serveFonts, showPages, standInHost } from "./vectorPdfPage";

declare const gc: () => void;

const exports = 10;

async function liveHeapMiB(): Promise<number> {
  // the export's last promises settle before the collection
  await new Promise((resolve) => setTimeout(resolve, 50));
  gc();
  const memory = (performance as unknown as { memory: { usedJSHeapSize: number } }).memory;
  return memory.usedJSHeapSize / 1048576;
}

export async function run(): Promise<Record<string, number>> {
  serveFonts();
  const answer = JSON.stringify(pageLayout());
  const host = standInHost(() => JSON.parse(answer));
  const pages = documentPages();
  useDocumentStore.setState({ pages });
  showPages(pages);
  const figures: Record<string, number> = { "shown MiB (anchor)": await liveHeapMiB() };
  let peakDuring = 0;
  for (let number = 1; number <= exports; number++) {
    let bytes: Uint8Array | null = (await renderVectorPdf(pages, { embedFonts: true })).bytes;
    const memory = (performance as unknown as { memory: { usedJSHeapSize: number } }).memory;
    peakDuring = Math.max(peakDuring, memory.usedJSHeapSize / 1048576);
    bytes = null;
    // The test host's record of the calls is not the page's to let go of.
    host.calls.length = 0;
    if (number === 1 || number === exports) figures[`after export ${number} MiB`] = await liveHeapMiB();
  }
  figures["heap at an export's end MiB"] = peakDuring;
  return figures;
}
