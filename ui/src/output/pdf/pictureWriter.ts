// The picture PDF: every page one JPEG of the page as the editor draws it, at 288 dpi, with the
// credit mark over it and, on request, the invisible text layer on top.
import { jsPDF } from "jspdf";
import { downloadBlob } from "../../browserFiles";
import { useDocumentStore } from "../../documents/store";
import { writeFile } from "../../host/fs";
import { join, tempDir } from "../../host/path";
import { isDesktop } from "../../hostCalls";
import { fontFaceCss } from "../raster/fontFaceCss";
import { pageCanvases, pageElements, pageSize, whileExporting } from "../raster/pageRaster";
import { drawCreditMarkPdf } from "./drawPage";
import { releasePdf } from "./pdfInternals";
import { PdfTextLayer } from "./textLayer/textLayer";
import { ptPerPx } from "./units";

export const rasterPdfScale = 3;
const jpegQuality = 0.92;
export const noPagesToPrintMessage = "No pages to print.";

function canvasToJpeg(canvas: HTMLCanvasElement): Promise<Uint8Array> {
  return new Promise((resolve, reject) => {
    canvas.toBlob(
      (blob) => {
        if (!blob) reject(new Error("The page picture could not be encoded."));
        else blob.arrayBuffer().then((buffer) => resolve(new Uint8Array(buffer)), reject);
      },
      "image/jpeg",
      jpegQuality,
    );
  });
}

function hasPageNumber(element: HTMLElement): boolean {
  const id = element.getAttribute("data-page-id");
  return !!useDocumentStore.getState().pages.find((page) => page.id === id)?.pageNumber;
}

export async function rasterisePagesToPdf(elements: readonly HTMLElement[], embedFonts: boolean): Promise<Uint8Array<ArrayBuffer>> {
  let pdf: jsPDF | null = null;
  let textLayer: PdfTextLayer | null = null;
  try {
    for await (const { page: element, canvas } of pageCanvases(elements, await fontFaceCss(), rasterPdfScale)) {
      const jpeg = await canvasToJpeg(canvas);
      // the canvas's pixels are let go at once, so memory stays flat however many pages there are
      canvas.width = canvas.height = 0;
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
    }
    if (!pdf) throw new Error(noPagesToPrintMessage);
    return new Uint8Array(pdf.output("arraybuffer"));
  } finally {
    if (pdf) releasePdf(pdf);
  }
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
