// The vector PDF: text drawn from the glyph outlines the host lays out, one PDF page per page.
import { jsPDF } from "jspdf";
import type { Page } from "../../documents/model";
import { useDocumentStore } from "../../documents/store";
import { isDesktop } from "../../hostCalls";
import { downloadBlob } from "../../browserFiles";
import { writeFile } from "../../host/fs";
import { join, tempDir } from "../../host/path";
import { drawCreditMarkPdf, drawPagePdf, layOutPage, type PageLayouts } from "./drawPage";
import { exportRasterPdf } from "./pictureWriter";
import { FrameLayoutError, type FrameLayout } from "./layoutFrame";
import { logError } from "../../errors";
import { PdfTextLayer } from "./textLayer/textLayer";
import { frameFontBox, layoutWords, type FontBox } from "./textLayer/layoutWords";
import type { PlacedWords } from "./textLayer/pageWords";
import type { Frame } from "../../documents/model";
import { releasePdf } from "./pdfInternals";
import { ptPerPx } from "./units";
import { isVectorExportable } from "./vectorExportable";
import { withoutMeasuringAhead } from "./lineStartsAhead";
import { beginExportSplit, endExportSplit, timed, timedAsync, widenExportSplit } from "./exportSplit";

export const noPagesMessage = "No pages to export.";

export interface PdfExportOptions {
  embedFonts: boolean;
}

export interface VectorPdf {
  bytes: Uint8Array<ArrayBuffer>;
  /** Characters of the document that no font has: the drawing leaves them out. */
  missingCharacters: string[];
}

export interface PdfExport {
  /** Desktop: the path of the PDF in the temporary folder. Browser: the name of the downloaded file. */
  file: string;
  missingCharacters: string[];
}

function pageFormat(page: Page): { size: [number, number]; orientation: "landscape" | "portrait" } {
  return {
    size: [page.width * ptPerPx, page.height * ptPerPx],
    orientation: page.width > page.height ? "landscape" : "portrait",
  };
}

function pageElement(pageId: string): HTMLElement | null {
  return (
    Array.from(document.querySelectorAll<HTMLElement>(".page[data-page-id]")).find(
      (el) => el.getAttribute("data-page-id") === pageId,
    ) ?? null
  );
}

/** Pages whose layouts are asked for while one is written. */
const pagesAhead = 8;

/** The words of the frames the host laid out at the editor's line starts, placed where their glyphs are drawn. */
function wordsFromLayouts(layouts: ReadonlyMap<string, FrameLayout>, boxes: Map<string, FontBox | null>): PlacedWords {
  return (frame: Frame) => {
    const laidOut = layouts.get(frame.id);
    if (!laidOut?.lineBreaks) return null;
    const key = `${frame.fontKey}|${frame.fontSize}`;
    if (!boxes.has(key)) boxes.set(key, frameFontBox(frame));
    const box = boxes.get(key);
    return box ? layoutWords(frame, laidOut.layout, laidOut.lineBreaks, box) : null;
  };
}

/**
 * The PDF's bytes. A frame whose text or picture cannot be drawn stops the export: a PDF that
 * silently lacks part of the document is worse than none.
 */
export function renderVectorPdf(pages: readonly Page[], options: PdfExportOptions): Promise<VectorPdf> {
  return withoutMeasuringAhead(async () => {
    beginExportSplit();
    try {
      return await writeVectorPdf(pages, options);
    } finally {
      endExportSplit(pages.length);
    }
  });
}

async function writeVectorPdf(pages: readonly Page[], options: PdfExportOptions): Promise<VectorPdf> {
  const first = pageFormat(pages[0]);
  const pdf = new jsPDF({ unit: "pt", format: first.size, orientation: first.orientation, compress: false, putOnlyUsedFonts: true });
  try {
    return await drawVectorPdf(pdf, pages, options);
  } finally {
    releasePdf(pdf);
  }
}

/** Draws the pages into the new document, whose first page is the first page's size; its bytes. */
async function drawVectorPdf(pdf: jsPDF, pages: readonly Page[], options: PdfExportOptions): Promise<VectorPdf> {
  const missing = new Set<string>();
  const textLayer = options.embedFonts ? new PdfTextLayer(pdf) : null;
  const fontBoxes = new Map<string, FontBox | null>();
  const asked: PageLayouts[] = [];
  for (const [index, page] of pages.entries()) {
    while (asked.length < Math.min(pages.length, index + 1 + pagesAhead)) asked.push(layOutPage(pages[asked.length]));
    const layouts = asked[index];
    delete asked[index];
    if (index > 0) {
      const format = pageFormat(page);
      pdf.addPage(format.size, format.orientation);
    }
    let drawn: Map<string, FrameLayout>;
    try {
      drawn = await drawPagePdf(pdf, page, missing, layouts);
    } catch (error) {
      throw new Error(`Page ${index + 1}: ${describe(error)}. The PDF was not made.`, { cause: error });
    }
    drawCreditMarkPdf(pdf, page.width, page.height, !!page.pageNumber);
    const element = textLayer && pageElement(page.id);
    if (textLayer && element) {
      await timedAsync("text layer", textLayer.addPage(element, page.height * ptPerPx, wordsFromLayouts(drawn, fontBoxes)));
    }
  }
  const bytes = timed("file", () => new Uint8Array(pdf.output("arraybuffer")));
  return { bytes, missingCharacters: Array.from(missing) };
}

/** A frame the vector writer cannot draw, where the picture writer can. */
function drawnOnlyAsPicture(error: unknown): boolean {
  const cause = error instanceof Error ? error.cause : undefined;
  return cause instanceof FrameLayoutError;
}

function describe(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

export async function exportPdf(options: PdfExportOptions): Promise<PdfExport> {
  const asked = performance.now();
  const { pages, fileName } = useDocumentStore.getState();
  if (!pages.length) throw new Error(noPagesMessage);
  if (!isVectorExportable(pages)) return { file: await exportRasterPdf(options), missingCharacters: [] };
  // asked while the writer works, so that the file is written as soon as it ends
  const folder = isDesktop() ? tempDir() : null;
  folder?.catch(() => undefined);
  let vector: VectorPdf;
  try {
    vector = await renderVectorPdf(pages, options);
  } catch (error) {
    if (!drawnOnlyAsPicture(error)) throw error;
    // the page as the editor draws it has the frame; the outlines would not
    void logError("pdf-export", `${describe(error)}; the PDF is made as pictures of the pages.`);
    return { file: await exportRasterPdf(options), missingCharacters: [] };
  }
  const { bytes, missingCharacters } = vector;
  if (!folder) {
    const name = `${fileName || "Untitled"}.pdf`;
    downloadBlob(name, bytes, "application/pdf");
    widenExportSplit(asked);
    return { file: name, missingCharacters };
  }
  const path = await join(await folder, `varqel-vector-${Date.now()}.pdf`);
  await writeFile(path, bytes);
  widenExportSplit(asked);
  return { file: path, missingCharacters };
}
