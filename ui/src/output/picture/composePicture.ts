// A rendered page made into the picture the user asked for: trimmed of empty margins or whole,
// reduced in halving steps so small text stays sharp, centred on the background, with the mark.
import type { Page } from "../../documents/model";
import { drawCreditMark, drawPostCreditMark } from "../creditMark";
import type { PictureExportSettings } from "./pictureSettings";

export interface Rect {
  x: number;
  y: number;
  w: number;
  h: number;
}

const noCanvasMessage = "Canvas unavailable";
/** Room left around trimmed content, as a share of its longer side. */
const trimMargin = 0.06;

function newCanvas(w: number, h: number): { canvas: HTMLCanvasElement; context: CanvasRenderingContext2D } {
  const canvas = document.createElement("canvas");
  canvas.width = w;
  canvas.height = h;
  const context = canvas.getContext("2d");
  if (!context) throw new Error(noCanvasMessage);
  context.imageSmoothingEnabled = true;
  context.imageSmoothingQuality = "high";
  return { canvas, context };
}

/** Light colours take the place of the page's white; on dark ones the page is a white card. */
export function isLightBackground(color: string): boolean {
  const hex = /^#?([0-9a-f]{6})$/i.exec(color.trim())?.[1];
  if (!hex) return false;
  const [r, g, b] = [0, 2, 4].map((i) => parseInt(hex.slice(i, i + 2), 16) / 255);
  return 0.2126 * r + 0.7152 * g + 0.0722 * b > 0.6;
}

/** The smallest box holding every pixel that is neither near-white nor near-transparent. */
export function contentBounds(canvas: HTMLCanvasElement): Rect | null {
  const context = canvas.getContext("2d");
  if (!context) throw new Error(noCanvasMessage);
  const { width, height } = canvas;
  const data = context.getImageData(0, 0, width, height).data;
  let left = width;
  let top = height;
  let right = -1;
  let bottom = -1;
  for (let y = 0; y < height; y++) {
    let row = y * width * 4;
    for (let x = 0; x < width; x++, row += 4) {
      if (data[row + 3] <= 16 || (data[row] >= 245 && data[row + 1] >= 245 && data[row + 2] >= 245)) continue;
      if (x < left) left = x;
      if (x > right) right = x;
      if (y < top) top = y;
      if (y > bottom) bottom = y;
    }
  }
  return right < 0 ? null : { x: left, y: top, w: right - left + 1, h: bottom - top + 1 };
}

export function clipRect(rect: Rect, width: number, height: number): Rect {
  const x = Math.max(0, rect.x);
  const y = Math.max(0, rect.y);
  return { x, y, w: Math.max(0, Math.min(width, rect.x + rect.w) - x), h: Math.max(0, Math.min(height, rect.y + rect.h) - y) };
}

export function cropCanvas(canvas: HTMLCanvasElement, rect: Rect): HTMLCanvasElement {
  if (rect.x === 0 && rect.y === 0 && rect.w === canvas.width && rect.h === canvas.height) return canvas;
  const { canvas: out, context } = newCanvas(Math.max(1, Math.round(rect.w)), Math.max(1, Math.round(rect.h)));
  context.drawImage(canvas, rect.x, rect.y, rect.w, rect.h, 0, 0, out.width, out.height);
  return out;
}

export function downscaleCanvas(canvas: HTMLCanvasElement, w: number, h: number): HTMLCanvasElement {
  let current = canvas;
  while (current.width / 2 >= w && current.height / 2 >= h) {
    const { canvas: half, context } = newCanvas(Math.round(current.width / 2), Math.round(current.height / 2));
    context.drawImage(current, 0, 0, half.width, half.height);
    current = half;
  }
  if (current.width === w && current.height === h) return current;
  const { canvas: out, context } = newCanvas(Math.max(1, w), Math.max(1, h));
  context.drawImage(current, 0, 0, out.width, out.height);
  return out;
}

export function fitToCanvas(canvas: HTMLCanvasElement, w: number, h: number, background: string): HTMLCanvasElement {
  const { canvas: out, context } = newCanvas(w, h);
  context.fillStyle = background;
  context.fillRect(0, 0, w, h);
  context.drawImage(downscaleCanvas(canvas, w, h), 0, 0);
  return out;
}

export function stampCreditMark(canvas: HTMLCanvasElement, page: Pick<Page, "width" | "height" | "pageNumber">): HTMLCanvasElement {
  drawCreditMark(canvas, page.width, page.height, !!page.pageNumber);
  return canvas;
}

export function composePicture(
  canvas: HTMLCanvasElement,
  settings: PictureExportSettings,
  target: { w: number; h: number },
  page: Pick<Page, "width" | "height" | "pageNumber">,
): HTMLCanvasElement {
  if (settings.preset === "page") return stampCreditMark(fitToCanvas(canvas, target.w, target.h, settings.background), page);
  let source: Rect = { x: 0, y: 0, w: canvas.width, h: canvas.height };
  if (settings.fit === "content") {
    const box = contentBounds(canvas);
    if (box) {
      const grow = Math.round(Math.max(box.w, box.h) * trimMargin);
      source = clipRect({ x: box.x - grow, y: box.y - grow, w: box.w + 2 * grow, h: box.h + 2 * grow }, canvas.width, canvas.height);
    }
  }
  const { canvas: out, context } = newCanvas(target.w, target.h);
  context.fillStyle = settings.background;
  context.fillRect(0, 0, target.w, target.h);
  const s = Math.min(target.w / source.w, target.h / source.h);
  const drawnW = Math.round(source.w * s);
  const drawnH = Math.round(source.h * s);
  const drawn = downscaleCanvas(cropCanvas(canvas, source), drawnW, drawnH);
  if (isLightBackground(settings.background)) context.globalCompositeOperation = "multiply";
  context.drawImage(drawn, Math.round((target.w - drawnW) / 2), Math.round((target.h - drawnH) / 2), drawnW, drawnH);
  context.globalCompositeOperation = "source-over";
  drawPostCreditMark(out);
  return out;
}
