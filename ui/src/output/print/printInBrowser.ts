// Printing through the web view's own print function: clean copies of the pages, each on a
// sheet of its size, shown only while the print lasts.
import { useDocumentStore } from "../../documents/store";
import { loadFonts } from "../../fonts/loading";
import { applyKashida, getFrameEditors } from "../../typesetting/kashida";
import { creditMarkElement } from "../creditMark";
import { documentFontKeys } from "../raster/fontFaceCss";
import { cleanPageClone, pageElements, pageSize } from "../raster/pageRaster";
import { pxToMm } from "./paperDescription";

export const noPagesToPrintMessage = "No pages to print.";

/** The clean-up of the print in progress; none when idle. */
let endBrowserPrint: (() => void) | null = null;

function nextFrame(): Promise<void> {
  return new Promise((resolve) => requestAnimationFrame(() => resolve()));
}

function sheetFor(page: HTMLElement): HTMLElement {
  const { width, height } = pageSize(page);
  const sheet = document.createElement("div");
  sheet.className = "print-sheet";
  sheet.style.width = `${width}px`;
  sheet.style.height = `${height}px`;
  sheet.appendChild(cleanPageClone(page));
  const id = page.getAttribute("data-page-id");
  const record = useDocumentStore.getState().pages.find((p) => p.id === id);
  sheet.appendChild(creditMarkElement(width, height, !!record?.pageNumber));
  return sheet;
}

export async function printInBrowser(): Promise<void> {
  endBrowserPrint?.();
  await loadFonts(documentFontKeys());
  const pages = pageElements();
  if (!pages.length) throw new Error(noPagesToPrintMessage);

  const root = document.createElement("div");
  root.id = "print-root";
  root.dir = "ltr";
  const restoreKashida = applyKashida(getFrameEditors());
  try {
    for (const page of pages) root.appendChild(sheetFor(page));
  } finally {
    restoreKashida();
  }
  const first = pageSize(pages[0]);
  const style = document.createElement("style");
  style.id = "print-page-size";
  style.textContent = `@page { size: ${pxToMm(first.width).toFixed(2)}mm ${pxToMm(first.height).toFixed(2)}mm; margin: 0; }`;

  document.head.appendChild(style);
  document.body.appendChild(root);
  document.body.classList.add("varqel-printing");
  const cleanUp = () => {
    root.remove();
    style.remove();
    document.body.classList.remove("varqel-printing");
    window.removeEventListener("afterprint", cleanUp);
    endBrowserPrint = null;
  };
  endBrowserPrint = cleanUp;
  window.addEventListener("afterprint", cleanUp);

  await nextFrame();
  await nextFrame();
  window.print();
}
