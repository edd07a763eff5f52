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

function pageSvg(page: HTMLElement, w: number, h: number, css: string): string {
  const clone = cleanPageClone(page);
  Object.assign(clone.style, { position: "relative", left: "0", top: "0" });
  const serializer = new XMLSerializer();
  const style = document.createElementNS(xhtml, "style");
  style.textContent = css;
  const body =
    `<div xmlns="${xhtml}" dir="ltr" style="width:${w}px;height:${h}px;margin:0;padding:0;background:#fff;">` +
    serializer.serializeToString(style) +
    serializer.serializeToString(clone) +
    "</div>";
  return (
    `<svg xmlns="${svgNs}" width="${w}" height="${h}" viewBox="0 0 ${w} ${h}">` +
    `<foreignObject x="0" y="0" width="${w}" height="${h}">${body}</foreignObject></svg>`
  );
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

export async function renderPageViaSvg(page: HTMLElement, w: number, h: number, css: string, scale: number): Promise<HTMLCanvasElement> {
  const svg = pageSvg(page, w, h, css);
  const image = await loadImage("data:image/svg+xml;charset=utf-8," + encodeURIComponent(svg));
  await delay(settleMilliseconds);
  const { canvas, context } = whiteCanvas(w, h, scale);
  context.drawImage(image, 0, 0, canvas.width, canvas.height);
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

/** The SVG way when the engine allows reading what it drew; html2canvas-pro otherwise. */
export async function renderPageCanvas(page: HTMLElement, w: number, h: number, css: string, scale: number): Promise<HTMLCanvasElement> {
  if (!rasterSwitches.forceFallback) {
    try {
      const canvas = await renderPageViaSvg(page, w, h, css, scale);
      // reading a pixel throws on a canvas the engine considers tainted
      canvas.getContext("2d")!.getImageData(0, 0, 1, 1);
      return canvas;
    } catch {
      // drawn the other way below
    }
  }
  return renderPageViaHtml2Canvas(page, w, h, scale);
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

/** One page drawn with its justified paragraphs stretched by kashida, as the screen shows them. */
export async function renderPageElement(page: HTMLElement, css: string, scale: number): Promise<HTMLCanvasElement> {
  const restore = applyKashida(getFrameEditors(page));
  try {
    const { width, height } = pageSize(page);
    return await renderPageCanvas(page, width, height, css, scale);
  } finally {
    restore();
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
    const css = await fontFaceCss();
    const canvases: HTMLCanvasElement[] = [];
    for (const page of pages) canvases.push(await renderPageElement(page, css, scale));
    return canvases;
  });
}

