// Test helper: the words Import PDF finds in a PDF, read with pdf.js as the import reads it.
import { pdfTextItems, pxPerPdfPt } from "./pdfImport";
import { groupIntoBlocks, groupIntoLines, urduLetterForms } from "./pdfTextBlocks";

/** The words of the first page's frames, in order, as Import PDF makes them. */
export async function importedWords(bytes: Uint8Array): Promise<string[]> {
  const pdfjs = await import("pdfjs-dist/legacy/build/pdf.mjs");
  const document = await pdfjs.getDocument({ data: bytes, isEvalSupported: false, useSystemFonts: true }).promise;
  const page = await document.getPage(1);
  const height = Math.round(page.getViewport({ scale: pxPerPdfPt }).height);
  const items = pdfTextItems((await page.getTextContent()).items, height);
  await document.destroy();
  return groupIntoBlocks(groupIntoLines(items)).flatMap((block) => block.flatMap((line) => urduLetterForms(line.text).split(" ")));
}
