// Pictures of pages as the web view itself draws them: a clean copy of the page, its style rules
// and fonts go into an SVG foreign object that the engine paints into a canvas. Where the engine
// will not (a tainted canvas or a picture that does not load), html2canvas-pro draws the same copy.
import html2canvas from "html2canvas-pro";
import { loadFonts } from "../../fonts/loading";
import { applyKashida, getFrameEditors } from "../../typesetting/kashida";
import { documentFontKeys, fontFaceCss } from "./fontFaceCss";
import { loadImage } from "./loadImage";
import { html2canvasShadows, pictureScalesShadows, shadowsAsFilters, type CopyShadows } from "./shadowScale";
import "./exporting.css";

export { bytesToBase64, fontFaceCss } from "./fontFaceCss";

export const noPagesToExportMessage = "No pages to export.";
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

/** The page without editing marks; `shadows` puts its text shadows in the form a drawing keeps. */
export function cleanPageClone(page: HTMLElement, shadows?: CopyShadows): HTMLElement {
  const clone = page.cloneNode(true) as HTMLElement;
  shadows?.(page, clone);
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

function delay(ms: number): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

function nextFrame(): Promise<void> {
  return new Promise((resolve) => requestAnimationFrame(() => resolve()));
}

const xhtml = "http://www.w3.org/1999/xhtml";
const svgNs = "http://www.w3.org/2000/svg";

/**
 * Pages drawn from one SVG picture at most, and the tallest such picture in CSS pixels. Loading
 * a picture parses its style text and decodes its fonts, which cost more than drawing a page from
 * it: a picture holds several pages. Its size is bounded so that memory stays flat however many
 * pages a document has.
 */
const pagesPerPicture = 8;
const pictureHeightLimit = 12000;

/** A page and where it stands in the picture of a stack of pages. */
export interface PlacedPage {
  page: HTMLElement;
  width: number;
  height: number;
  top: number;
}

/** The pages in stacks of at most `pagesPerPicture`, none taller than the limit unless one page is. */
export function stacksOf(pages: readonly HTMLElement[]): PlacedPage[][] {
  const stacks: PlacedPage[][] = [];
  let stack: PlacedPage[] = [];
  let top = 0;
  for (const page of pages) {
    const { width, height } = pageSize(page);
    if (stack.length && (stack.length === pagesPerPicture || top + height > pictureHeightLimit)) {
      stacks.push(stack);
      stack = [];
      top = 0;
    }
    stack.push({ page, width, height, top });
    top += height;
  }
  if (stack.length) stacks.push(stack);
  return stacks;
}

/** The page's clean copy, serialised in a box of the page's size that clips what overflows it. */
function pageMarkup(place: PlacedPage, serializer: XMLSerializer, shadows: CopyShadows | undefined): string {
  const clone = cleanPageClone(place.page, shadows);
  Object.assign(clone.style, { position: "relative", left: "0", top: "0" });
  return (
    `<div style="width:${place.width}px;height:${place.height}px;overflow:hidden;">` +
    serializer.serializeToString(clone) +
    "</div>"
  );
}

/**
 * One SVG picture of the pages one below the other, with the style text; `markup` is each page's
 * copy, made while its frames are justified.
 */
function stackSvg(stack: readonly PlacedPage[], markup: readonly string[], css: string, serializer: XMLSerializer): string {
  const w = Math.max(...stack.map((place) => place.width));
  const last = stack[stack.length - 1];
  const h = last.top + last.height;
  const style = document.createElementNS(xhtml, "style");
  style.textContent = css;
  const body =
    `<div xmlns="${xhtml}" dir="ltr" style="width:${w}px;height:${h}px;margin:0;padding:0;background:#fff;">` +
    serializer.serializeToString(style) +
    markup.join("") +
    "</div>";
  return (
    `<svg xmlns="${svgNs}" width="${w}" height="${h}" viewBox="0 0 ${w} ${h}">` +
    `<foreignObject x="0" y="0" width="${w}" height="${h}">${body}</foreignObject></svg>`
  );
}

/**
 * The SVG picture of a stack of pages, each copied while its frames are justified, loaded and
 * given time for its fonts to settle; fails with “Could not draw the page.”.
 */
async function loadPagesPicture(
  stack: readonly PlacedPage[],
  css: string,
  shadows: CopyShadows | undefined,
): Promise<HTMLImageElement> {
  const serializer = new XMLSerializer();
  const markup = stack.map((place) => withKashida(place.page, () => pageMarkup(place, serializer, shadows)));
  const picture = await loadImage("data:image/svg+xml;charset=utf-8," + encodeURIComponent(stackSvg(stack, markup, css, serializer)));
  await delay(settleMilliseconds);
  return picture;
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

/**
 * One page cut from the picture of its stack, at `scale` canvas pixels per CSS pixel. Throws on a
 * canvas the engine considers tainted, whose pixels could not be read.
 */
export function renderPageViaSvg(picture: HTMLImageElement, place: PlacedPage, scale: number): HTMLCanvasElement {
  const { canvas, context } = whiteCanvas(place.width, place.height, scale);
  context.drawImage(picture, 0, place.top, place.width, place.height, 0, 0, canvas.width, canvas.height);
  context.getImageData(0, 0, 1, 1);
  return canvas;
}

export async function renderPageViaHtml2Canvas(page: HTMLElement, w: number, h: number, scale: number): Promise<HTMLCanvasElement> {
  const host = document.createElement("div");
  host.setAttribute("aria-hidden", "true");
  host.dir = "ltr";
  host.setAttribute("style", offScreenStyle);
  const clone = cleanPageClone(page, html2canvasShadows(scale));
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
    if (--exportingDepth === 0) document.body.classList.remove("varqel-exporting");
  }
}

/** Runs `work` with the page's justified paragraphs stretched by kashida, as the screen shows them. */
function withKashida<T>(page: HTMLElement, work: () => T): T {
  const restore = applyKashida(getFrameEditors(page));
  try {
    return work();
  } finally {
    restore();
  }
}

/**
 * The page cut from its stack's picture when there is one and the engine lets it be read; drawn by
 * html2canvas-pro otherwise, whose error is the one passed on.
 */
export async function renderPageCanvas(picture: HTMLImageElement | null, place: PlacedPage, scale: number): Promise<HTMLCanvasElement> {
  if (picture) {
    try {
      return renderPageViaSvg(picture, place, scale);
    } catch {
      // drawn the other way below
    }
  }
  const restore = applyKashida(getFrameEditors(place.page));
  try {
    return await renderPageViaHtml2Canvas(place.page, place.width, place.height, scale);
  } finally {
    restore();
  }
}

/**
 * The pages' canvases in page order, at `scale` canvas pixels per CSS pixel. Each is handed over
 * before the next is drawn, so a caller that lets a canvas go before asking for the next holds one
 * page's pixels at a time. Pages are copied with their kashida one at a time and drawn a stack at
 * a time from one SVG picture; a page the engine will not draw that way (a picture that does not
 * load, a tainted canvas) is drawn by html2canvas-pro, whose error is the one passed on.
 */
export async function* pageCanvases(
  pages: readonly HTMLElement[],
  css: string,
  scale: number,
): AsyncGenerator<{ page: HTMLElement; canvas: HTMLCanvasElement }> {
  const pictureShadows = rasterSwitches.forceFallback || (await pictureScalesShadows(scale)) ? undefined : shadowsAsFilters;
  for (const stack of stacksOf(pages)) {
    let picture: HTMLImageElement | null = null;
    if (!rasterSwitches.forceFallback) {
      try {
        picture = await loadPagesPicture(stack, css, pictureShadows);
      } catch {
        // each page is drawn the other way
      }
    }
    for (const place of stack) yield { page: place.page, canvas: await renderPageCanvas(picture, place, scale) };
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
    for await (const { canvas } of pageCanvases(pages, await fontFaceCss(), scale)) canvases.push(canvas);
    return canvases;
  });
}
