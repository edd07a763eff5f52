// Test helper: the words Import PDF finds in a PDF, read with pdf.js as the import reads it, and
// the texts pdf.js itself gives.
import type { TextItem } from "pdfjs-dist/types/src/display/api";
import { pdfTextItems, pxPerPdfPt } from "./pdfImport";
import { groupIntoBlocks, groupIntoLines, urduLetterForms } from "./pdfTextBlocks";

/** pdf.js's text items of the PDF's first page, and the page's height in pixels. */
// pdf.js takes the bytes it is given away from the caller: it is given a copy.
async function firstPageText(bytes: Uint8Array): Promise<{ items: TextItem[]; height: number }> {
  const pdfjs = await import("pdfjs-dist/legacy/build/pdf.mjs");
  const document = await pdfjs.getDocument({ data: bytes.slice(), isEvalSupported: false, useSystemFonts: true }).promise;
  const page = await document.getPage(1);
  const height = Math.round(page.getViewport({ scale: pxPerPdfPt }).height);
  const items = (await page.getTextContent()).items.filter((item): item is TextItem => "str" in item);
  await document.destroy();
  return { items, height };
}

/** The words of the first page's frames, in order, as Import PDF makes them. */
export async function importedWords(bytes: Uint8Array): Promise<string[]> {
  const { items, height } = await firstPageText(bytes);
  return groupIntoBlocks(groupIntoLines(pdfTextItems(items, height))).flatMap((block) =>
    block.flatMap((line) => urduLetterForms(line.text).split(" ")),
  );
}

/** The texts of pdf.js's items of the first page, as a PDF reader copies them, leaving out its empty line-end items. */
export async function pdfJsTexts(bytes: Uint8Array): Promise<string[]> {
  return (await firstPageText(bytes)).items.map((item) => item.str).filter((text) => text !== "");
}
