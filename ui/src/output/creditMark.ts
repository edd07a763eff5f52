// The grey credit line at the foot of every page that leaves the program, drawn from
// built-in outlines so it looks the same everywhere without a font.
import { creditMarkOutline, creditMarkText } from "./creditMarkOutline";
import { xmlEscape } from "./svg/svgText";

export { creditMarkOutline, creditMarkText };

export const creditMarkColor = "#a6a6a6";
export const creditMarkPictureColor = "rgba(128, 128, 128, 0.3)";

// 24.98; rounded so the SVG size and view box read as the exact box
const markHeight = Math.round((creditMarkOutline.bottom - creditMarkOutline.top) * 100) / 100;
/** Space between the lettering's lower edge and the page's bottom edge. */
const footGap = 12;
/** Left edge of the mark when a page number sits at the centre of the foot. */
const numberedPageLeft = 28;

export interface CreditMarkPlace {
  x: number;
  originY: number;
  top: number;
  width: number;
  height: number;
}

export function creditMarkPlacement(pageWidth: number, pageHeight: number, hasPageNumber: boolean): CreditMarkPlace {
  const lowerEdge = pageHeight - footGap;
  return {
    x: hasPageNumber ? numberedPageLeft : (pageWidth - creditMarkOutline.width) / 2,
    originY: lowerEdge - creditMarkOutline.bottom,
    top: lowerEdge - markHeight,
    width: creditMarkOutline.width,
    height: markHeight,
  };
}

function dotSvg(): string {
  const { cx, cy, r } = creditMarkOutline.dot;
  return `<circle cx="${cx}" cy="${cy}" r="${r}"`;
}

let cachedSvg: string | null = null;

export function creditMarkSvg(): string {
  if (cachedSvg) return cachedSvg;
  const { width, top, glyphs } = creditMarkOutline;
  const svg =
    `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${markHeight}" viewBox="0 ${top} ${width} ${markHeight}">` +
    `<title>${xmlEscape(creditMarkText)}</title>` +
    `<path fill="${creditMarkColor}" d="${glyphs}"/>` +
    `${dotSvg()} fill="${creditMarkColor}"/></svg>`;
  cachedSvg = "data:image/svg+xml;charset=utf-8," + encodeURIComponent(svg);
  return cachedSvg;
}

export function creditMarkElement(pageWidth: number, pageHeight: number, hasPageNumber: boolean): HTMLImageElement {
  const place = creditMarkPlacement(pageWidth, pageHeight, hasPageNumber);
  const img = document.createElement("img");
  img.src = creditMarkSvg();
  img.alt = creditMarkText;
  img.className = "print-footer";
  Object.assign(img.style, {
    position: "absolute",
    left: `${place.x}px`,
    top: `${place.top}px`,
    width: `${place.width}px`,
    height: `${place.height}px`,
    pointerEvents: "none",
  });
  return img;
}

let glyphPath: Path2D | null = null;

export function drawCreditMarkOnContext(ctx: CanvasRenderingContext2D, x: number, y: number, scale: number): void {
  glyphPath ??= new Path2D(creditMarkOutline.glyphs);
  const { cx, cy, r } = creditMarkOutline.dot;
  ctx.save();
  ctx.setTransform(scale, 0, 0, scale, x, y);
  ctx.globalCompositeOperation = "source-over";
  ctx.fillStyle = creditMarkPictureColor;
  ctx.fill(glyphPath, "nonzero");
  ctx.beginPath();
  ctx.arc(cx, cy, r, 0, Math.PI * 2);
  ctx.fill();
  ctx.restore();
}

/** The mark on a picture of a whole page, whatever resolution the picture has. */
export function drawCreditMark(canvas: HTMLCanvasElement, pageWidth: number, pageHeight: number, hasPageNumber: boolean): void {
  const ctx = canvas.getContext("2d");
  if (!ctx) return;
  const scale = canvas.width / pageWidth;
  const place = creditMarkPlacement(pageWidth, pageHeight, hasPageNumber);
  drawCreditMarkOnContext(ctx, place.x * scale, place.originY * (canvas.height / pageHeight), scale);
}

export interface PostMarkPlace {
  left: number;
  originY: number;
  scale: number;
}

/** At most a quarter of the width and 3 % of the height, centred near the bottom. */
export function postCreditMarkPlacement(width: number, height: number): PostMarkPlace {
  const scale = Math.min((width * 0.25) / creditMarkOutline.width, (height * 0.03) / markHeight);
  const lowerEdge = height - Math.max(4, height * 0.012);
  return {
    left: (width - creditMarkOutline.width * scale) / 2,
    originY: lowerEdge - creditMarkOutline.bottom * scale,
    scale,
  };
}

export function drawPostCreditMark(canvas: HTMLCanvasElement): void {
  const ctx = canvas.getContext("2d");
  if (!ctx) return;
  const place = postCreditMarkPlacement(canvas.width, canvas.height);
  drawCreditMarkOnContext(ctx, place.left, place.originY, place.scale);
}

export function creditMarkSvgGroup(pageWidth: number, pageHeight: number, hasPageNumber: boolean): string {
  const place = creditMarkPlacement(pageWidth, pageHeight, hasPageNumber);
  return (
    `<g transform="translate(${place.x.toFixed(2)} ${place.originY.toFixed(2)})" fill="${creditMarkPictureColor}">` +
    `<title>${xmlEscape(creditMarkText)}</title>` +
    `<path d="${creditMarkOutline.glyphs}"/>` +
    `${dotSvg()}/>` +
    "</g>\n"
  );
}
