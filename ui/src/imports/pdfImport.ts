// File ▸ Import PDF: pages with a text layer become text frames, pages without one a picture.
import type { PDFDocumentProxy, PDFPageProxy } from "pdfjs-dist";
import type { TextItem as PdfJsTextItem } from "pdfjs-dist/types/src/display/api";
import { pickFile } from "../browserFiles";
import { guardUnsavedChanges } from "../documents/files/guard";
import type { Frame, Page } from "../documents/model";
import { errorText } from "../errors";
import { open } from "../host/dialog";
import { readFile } from "../host/fs";
import { isDesktop } from "../hostCalls";
import { importBaseName, loadImportedPages, showImportMessage } from "./importedPages";
import {
  blockToTextFrame,
  groupIntoBlocks,
  groupIntoLines,
  normalizeImportedText,
  pdfImportId,
  scanPageFrame,
  type TextItem,
} from "./pdfTextBlocks";

export const pxPerPdfPt = 96 / 72;
const scanQuality = 0.82;

export interface PdfPages {
  pages: Page[];
  scannedPages: number;
  textPages: number;
}

export interface ReadPdfOptions {
  progress?: (pageNumber: number, pageCount: number) => void;
  rasterizeScans?: boolean;
}

async function loadPdfJs() {
  const [pdfjs, worker] = await Promise.all([import("pdfjs-dist"), import("pdfjs-dist/build/pdf.worker.min.mjs?url")]);
  pdfjs.GlobalWorkerOptions.workerSrc = worker.default;
  return pdfjs;
}

function itemSize(transform: number[]): number {
  const [a, b, c, d] = transform;
  const second = Math.hypot(c, d);
  const size = second !== 0 ? second : Math.hypot(a, b);
  return size === 0 ? 16 : size * pxPerPdfPt;
}

/** The page's text runs, read from its stream chunk by chunk: the desktop's web view cannot
 *  iterate a stream with for await, which getTextContent does. */
async function pageTextRuns(page: PDFPageProxy): Promise<unknown[]> {
  const reader = page.streamTextContent().getReader();
  const runs: unknown[] = [];
  for (;;) {
    const { value, done } = await reader.read();
    if (done) return runs;
    runs.push(...(value as { items: unknown[] }).items);
  }
}

/** The text items of a page's text runs as pdf.js reads them, leaving out runs with no text. */
export function pdfTextItems(runs: readonly unknown[], pageHeight: number): TextItem[] {
  const items: TextItem[] = [];
  for (const raw of runs) {
    if (typeof raw !== "object" || raw === null || !("str" in raw)) continue;
    const item = raw as PdfJsTextItem;
    const str = normalizeImportedText(item.str);
    if (str.trim() === "") continue;
    const [, , , , e, f] = item.transform;
    items.push({
      str,
      x: e * pxPerPdfPt,
      y: pageHeight - f * pxPerPdfPt,
      w: (item.width ?? 0) * pxPerPdfPt,
      size: itemSize(item.transform),
      rtl: item.dir === "rtl",
    });
  }
  return items;
}

async function scanPicture(page: PDFPageProxy, width: number, height: number): Promise<Frame> {
  const viewport = page.getViewport({ scale: pxPerPdfPt });
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext("2d")!;
  await page.render({ canvas, canvasContext: context, viewport }).promise;
  const dataUrl = canvas.toDataURL("image/jpeg", scanQuality);
  canvas.width = canvas.height = 0;
  return scanPageFrame(dataUrl, width, height);
}

/** Reads every page, one at a time, releasing each after use. */
export async function readPdfPages(bytes: Uint8Array, options: ReadPdfOptions = {}): Promise<PdfPages> {
  const pdfjs = await loadPdfJs();
  // A PDF comes from anywhere: none of it is ever compiled into script.
  const document: PDFDocumentProxy = await pdfjs.getDocument({ data: bytes, isEvalSupported: false, useSystemFonts: true })
    .promise;
  const result: PdfPages = { pages: [], scannedPages: 0, textPages: 0 };
  try {
    for (let number = 1; number <= document.numPages; number++) {
      const page = await document.getPage(number);
      try {
        const viewport = page.getViewport({ scale: pxPerPdfPt });
        const width = Math.round(viewport.width);
        const height = Math.round(viewport.height);
        const items = pdfTextItems(await pageTextRuns(page), height);
        const frames: Frame[] = [];
        if (items.length > 0) {
          result.textPages++;
          for (const block of groupIntoBlocks(groupIntoLines(items))) frames.push(blockToTextFrame(block, width));
        } else {
          result.scannedPages++;
          if (options.rasterizeScans !== false) frames.push(await scanPicture(page, width, height));
        }
        result.pages.push({ id: pdfImportId("page"), width, height, frames });
      } finally {
        page.cleanup();
      }
      options.progress?.(number, document.numPages);
    }
  } finally {
    await document.destroy();
  }
  return result;
}

async function choosePdf(): Promise<{ bytes: Uint8Array; name: string } | null> {
  if (!isDesktop()) {
    const file = await pickFile("application/pdf,.pdf");
    return file ? { bytes: new Uint8Array(await file.arrayBuffer()), name: importBaseName(file.name) } : null;
  }
  const chosen = await open({ filters: [{ name: "PDF", extensions: ["pdf"] }], multiple: false });
  if (typeof chosen !== "string") return null;
  try {
    return { bytes: await readFile(chosen), name: importBaseName(chosen) };
  } catch (error) {
    await showImportMessage(`Could not read that file.\n\n${errorText(error)}`, "Import PDF", "error");
    return null;
  }
}

export function pdfImportMessage({ pages, textPages, scannedPages }: PdfPages): string {
  const paragraphs = [`Imported ${pages.length} pages.`];
  if (textPages > 0) paragraphs.push(`${textPages} pages had a text layer and were placed as editable frames.`);
  if (scannedPages > 0) paragraphs.push(`${scannedPages} pages had no text (scanned images). They were placed as images.`);
  paragraphs.push("Images and vector graphics inside text pages are not imported yet; fonts are approximated by script.");
  return paragraphs.join("\n\n");
}

export async function importPdf(progress?: (pageNumber: number, pageCount: number) => void): Promise<boolean> {
  if (!(await guardUnsavedChanges("importing a new document"))) return false;
  const chosen = await choosePdf();
  if (!chosen) return false;
  let read: PdfPages;
  try {
    read = await readPdfPages(chosen.bytes, { progress });
  } catch (error) {
    await showImportMessage(`Could not parse this PDF.\n\n${errorText(error)}`, "Import PDF", "error");
    return false;
  }
  if (read.pages.length === 0) {
    await showImportMessage("The PDF has no pages.", "Import PDF", "warning");
    return false;
  }
  loadImportedPages(read.pages, chosen.name);
  await showImportMessage(pdfImportMessage(read), "PDF import", "info");
  return true;
}
