// The picture PDF: every page one JPEG of the page as the editor draws it, at 288 dpi, with the
// credit mark over it and, on request, the invisible text layer on top.
import { jsPDF } from "jspdf";
import { downloadBlob } from "../../browserFiles";
import { useDocumentStore } from "../../documents/store";
import { writeFile } from "../../host/fs";
import { join, tempDir } from "../../host/path";
import { isDesktop } from "../../hostCalls";
import { fontFaceCss } from "../raster/fontFaceCss";
import { canvasToJpeg, jpegEncoders } from "../raster/jpegEncoder";
import { pageElements, pagePictures, pageSize, whileExporting } from "../raster/pageRaster";
import { drawCreditMarkPdf } from "./drawPage";
import { PdfTextLayer } from "./textLayer/textLayer";
import { ptPerPx } from "./units";

export const rasterPdfScale = 3;
const jpegQuality = 0.92;
export const noPagesToPrintMessage = "No pages to print.";

function hasPageNumber(element: HTMLElement): boolean {
  const id = element.getAttribute("data-page-id");
  return !!useDocumentStore.getState().pages.find((page) => page.id === id)?.pageNumber;
}

export async function rasterisePagesToPdf(elements: readonly HTMLElement[], embedFonts: boolean): Promise<Uint8Array<ArrayBuffer>> {
  let pdf: jsPDF | null = null;
  let textLayer: PdfTextLayer | null = null;
  const place = async (element: HTMLElement, jpeg: Uint8Array) => {
    const { width, height } = pageSize(element);
    const size: [number, number] = [width * ptPerPx, height * ptPerPx];
    const orientation = width > height ? "landscape" : "portrait";
    if (!pdf) pdf = new jsPDF({ unit: "pt", format: size, orientation, compress: true, putOnlyUsedFonts: true });
    else pdf.addPage(size, orientation);
    pdf.addImage(jpeg, "JPEG", 0, 0, size[0], size[1], undefined, "FAST");
    drawCreditMarkPdf(pdf, width, height, hasPageNumber(element));
    if (embedFonts) {
      textLayer ??= new PdfTextLayer(pdf);
      await textLayer.addPage(element, size[1]);
    }
  };
  // Pages are encoded while the next ones are drawn, and placed in order; no more pages wait to
  // be placed than are encoded at once, so memory stays flat however many pages there are.
  const waiting: Promise<void>[] = [];
  let placed: Promise<void> = Promise.resolve();
  for await (const { page, canvas } of pagePictures(elements, await fontFaceCss(), rasterPdfScale)) {
    if (waiting.length >= jpegEncoders) await waiting.shift();
    const encoded = canvasToJpeg(canvas, jpegQuality).finally(() => {
      canvas.width = canvas.height = 0; // its pixels are let go at once
    });
    placed = Promise.all([placed, encoded]).then(([, jpeg]) => place(page, jpeg));
    // awaited in turn or at the end; a failed drawing in between makes it moot
    placed.catch(() => {});
    waiting.push(placed);
  }
  await placed;
  if (!pdf) throw new Error(noPagesToPrintMessage);
  return new Uint8Array((pdf as jsPDF).output("arraybuffer"));
}

/** Desktop: the PDF's path in the program's temporary folder. Browser: the name it was downloaded under. */
export async function exportRasterPdf(options: { embedFonts: boolean }): Promise<string> {
  const elements = pageElements();
  if (!elements.length) throw new Error(noPagesToPrintMessage);
  const bytes = await whileExporting(() => rasterisePagesToPdf(elements, options.embedFonts));
  if (!isDesktop()) {
    const name = `${useDocumentStore.getState().fileName || "Untitled"}.pdf`;
    downloadBlob(name, bytes, "application/pdf");
    return name;
  }
  const path = await join(await tempDir(), `varqel-print-${Date.now()}.pdf`);
  await writeFile(path, bytes);
  return path;
}
