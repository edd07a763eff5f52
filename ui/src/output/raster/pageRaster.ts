// Pictures of pages as the web view itself draws them: a clean copy of the page, its style rules
// and fonts go into an SVG foreign object that the engine paints into a canvas. Where the engine
// will not (a tainted canvas or a picture that does not load), html2canvas-pro draws the same copy.
import html2canvas from "html2canvas-pro";
import { loadFonts } from "../../fonts/loading";
import { applyKashida, getFrameEditors } from "../../typesetting/kashida";
import { documentFontKeys, fontFaceCss } from "./fontFaceCss";
import "./exporting.css";

export { bytesToBase64, fontFaceCss } from "./fontFaceCss";

export const noPagesToExportMessage = "No pages to export.";
const svgDrawFailedMessage = "Could not draw the page.";
const noCanvasMessage = "Canvas unavailable";
/** Lets the picture's own pictures and fonts settle before it is painted. */
const settleMilliseconds = 60;
const offScreenStyle = "position:fixed;left:-100000px;top:0;z-index:-1;pointer-events:none;transform:none;";
const chromeSelector = ".varqel-chrome, .margin-guide, .overflow-marker, .frame-toolbar, [data-export-skip]";

/** Test switch: draw every page the fallback way, to compare the two. */
export const rasterSwitches = { forceFallback: false };

/** The pages on the canvas, in order (not page flow's measuring copy). */
export function pageElements(): HTMLElement[] {
  return Array.from(document.querySelectorAll<HTMLElement>(".page-scroll > .page"));
}

/** The page's size in CSS pixels at zoom 1. */
export function pageSize(element: HTMLElement): { width: number; height: number } {
  return {
    width: element.offsetWidth || parseFloat(element.style.width) || 0,
    height: element.offsetHeight || parseFloat(element.style.height) || 0,
  };
}

export function cleanPageClone(page: HTMLElement): HTMLElement {
  const clone = page.cloneNode(true) as HTMLElement;
  Object.assign(clone.style, { transform: "none", boxShadow: "none", border: "none", margin: "0" });
  for (const chrome of Array.from(clone.querySelectorAll(chromeSelector))) chrome.remove();
  for (const frame of Array.from(clone.querySelectorAll<HTMLElement>(".text-frame"))) {
    // the selection outline is the editor's; a frame's own border is part of the page
    frame.style.outline = "none";
    frame.style.boxShadow = "none";
  }
  for (const editable of Array.from(clone.querySelectorAll("[contenteditable]"))) editable.setAttribute("contenteditable", "false");
  return clone;
}

export function loadImage(url: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => resolve(image);
    image.onerror = () => reject(new Error(svgDrawFailedMessage));
    image.src = url;
  });
}

function delay(ms: number): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

function nextFrame(): Promise<void> {
  return new Promise((resolve) => requestAnimationFrame(() => resolve()));
}

const xhtml = "http://www.w3.org/1999/xhtml";
const svgNs = "http://www.w3.org/2000/svg";

/**
 * The style element as it goes into every page picture of one export, serialised and
 * percent-encoded once: it carries the document's fonts as data, megabytes of text that
 * would otherwise be copied and encoded again for each page.
 */
let encodedStyle: { css: string; encoded: string } | null = null;

function encodedStyleElement(css: string): string {
  if (encodedStyle?.css !== css) {
    const style = document.createElementNS(xhtml, "style");
    style.textContent = css;
    encodedStyle = { css, encoded: encodeURIComponent(new XMLSerializer().serializeToString(style)) };
  }
  return encodedStyle.encoded;
}

/** The page as an SVG picture with a foreign-object body, as a data URL. */
function pageSvgUrl(page: HTMLElement, w: number, h: number, css: string): string {
  const clone = cleanPageClone(page);
  Object.assign(clone.style, { position: "relative", left: "0", top: "0" });
  const head =
    `<svg xmlns="${svgNs}" width="${w}" height="${h}" viewBox="0 0 ${w} ${h}">` +
    `<foreignObject x="0" y="0" width="${w}" height="${h}">` +
    `<div xmlns="${xhtml}" dir="ltr" style="width:${w}px;height:${h}px;margin:0;padding:0;background:#fff;">`;
  const tail = new XMLSerializer().serializeToString(clone) + "</div></foreignObject></svg>";
  return "data:image/svg+xml;charset=utf-8," + encodeURIComponent(head) + encodedStyleElement(css) + encodeURIComponent(tail);
}

function whiteCanvas(w: number, h: number, scale: number): { canvas: HTMLCanvasElement; context: CanvasRenderingContext2D } {
  const canvas = document.createElement("canvas");
  canvas.width = Math.round(w * scale);
  canvas.height = Math.round(h * scale);
  const context = canvas.getContext("2d");
  if (!context) throw new Error(noCanvasMessage);
  context.fillStyle = "#ffffff";
  context.fillRect(0, 0, canvas.width, canvas.height);
  return { canvas, context };
}

/** A page's SVG picture on its way: loaded, then given time to settle. */
async function settledImage(url: string): Promise<HTMLImageElement> {
  const image = await loadImage(url);
  await delay(settleMilliseconds);
  return image;
}

/** Draws the page's SVG picture once it has settled; throws when the engine will not let it be read. */
export async function renderPageViaSvg(picture: Promise<HTMLImageElement>, w: number, h: number, scale: number): Promise<HTMLCanvasElement> {
  const image = await picture;
  const { canvas, context } = whiteCanvas(w, h, scale);
  context.drawImage(image, 0, 0, canvas.width, canvas.height);
  // reading a pixel throws on a canvas the engine considers tainted
  context.getImageData(0, 0, 1, 1);
  return canvas;
}

export async function renderPageViaHtml2Canvas(page: HTMLElement, w: number, h: number, scale: number): Promise<HTMLCanvasElement> {
  const host = document.createElement("div");
  host.setAttribute("aria-hidden", "true");
  host.dir = "ltr";
  host.setAttribute("style", offScreenStyle);
  const clone = cleanPageClone(page);
  host.appendChild(clone);
  document.body.appendChild(host);
  try {
    await nextFrame();
    return await html2canvas(clone, {
      scale,
      width: w,
      height: h,
      windowWidth: Math.max(w, window.innerWidth),
      windowHeight: Math.max(h, window.innerHeight),
      backgroundColor: "#ffffff",
      logging: false,
      useCORS: true,
    });
  } finally {
    host.remove();
  }
}

let exportingDepth = 0;

/**
 * Runs `work` with the editing marks hidden and the document's fonts loaded. Nested and
 * overlapping runs share the body class, which goes when the last one ends.
 */
export async function whileExporting<T>(work: () => Promise<T>): Promise<T> {
  await loadFonts(documentFontKeys());
  exportingDepth++;
  document.body.classList.add("varqel-exporting");
  try {
    return await work();
  } finally {
    if (--exportingDepth === 0) {
      document.body.classList.remove("varqel-exporting");
      encodedStyle = null;
    }
  }
}

function withKashida<T>(page: HTMLElement, work: () => T): T {
  const restore = applyKashida(getFrameEditors(page));
  try {
    return work();
  } finally {
    restore();
  }
}

/** A page whose SVG picture is on its way (none when the fallback is forced or the copy failed). */
interface StartedPage {
  page: HTMLElement;
  width: number;
  height: number;
  picture: Promise<HTMLImageElement> | null;
}

/** Copies the page with its justified paragraphs stretched by kashida, as the screen shows them, and starts loading the copy. */
function startPage(page: HTMLElement, css: string): StartedPage {
  const { width, height } = pageSize(page);
  if (rasterSwitches.forceFallback) return { page, width, height, picture: null };
  try {
    const picture = settledImage(withKashida(page, () => pageSvgUrl(page, width, height, css)));
    // looked at when the page's turn comes; a failure then falls back
    picture.catch(() => {});
    return { page, width, height, picture };
  } catch {
    return { page, width, height, picture: null };
  }
}

/** The SVG way when the engine allows reading what it drew; html2canvas-pro otherwise. */
async function renderPageCanvas({ page, width, height, picture }: StartedPage, scale: number): Promise<HTMLCanvasElement> {
  if (picture) {
    try {
      return await renderPageViaSvg(picture, width, height, scale);
    } catch {
      // drawn the other way below
    }
  }
  const restore = applyKashida(getFrameEditors(page));
  try {
    return await renderPageViaHtml2Canvas(page, width, height, scale);
  } finally {
    restore();
  }
}

/**
 * The pages drawn one after another, each as soon as the one before it is handed over: the
 * next page's picture loads and settles while the caller encodes the one it was given. Only one
 * page's editors carry kashida at a time, and only while they are copied or drawn.
 */
export async function* pagePictures(
  pages: readonly HTMLElement[],
  css: string,
  scale: number,
): AsyncGenerator<{ page: HTMLElement; canvas: HTMLCanvasElement }> {
  let next = pages.length ? startPage(pages[0], css) : null;
  for (let i = 0; next; i++) {
    const current = next;
    const canvas = await renderPageCanvas(current, scale);
    next = i + 1 < pages.length ? startPage(pages[i + 1], css) : null;
    yield { page: current.page, canvas };
  }
}

/**
 * One canvas per page at `scale` canvas pixels per CSS pixel, in page order; with `indexes`,
 * only the pages at those positions (positions without a page are dropped).
 */
export async function renderPages(scale: number, indexes?: readonly number[]): Promise<HTMLCanvasElement[]> {
  const all = pageElements();
  const pages = indexes ? indexes.map((i) => all[i]).filter((page): page is HTMLElement => !!page) : all;
  if (!pages.length) throw new Error(noPagesToExportMessage);
  return whileExporting(async () => {
    const canvases: HTMLCanvasElement[] = [];
    for await (const { canvas } of pagePictures(pages, await fontFaceCss(), scale)) canvases.push(canvas);
    return canvases;
  });
}
