// Text shadows (and the glows made of them) in page pictures. A page drawn at three times its
// size must show its shadows three times as far and as soft, but not every way of drawing does:
// WebKit paints the text shadows of an SVG picture without their blur (and in canvas pixels),
// while it blurs drop-shadow filters as the page shows them; html2canvas-pro scales offsets but
// not blurs. The copy that is drawn carries its shadows in the form its drawing keeps.
import { loadImage } from "./loadImage";

/** What a shadow's offsets and blur are multiplied by in the copy. */
export interface ShadowScale {
  offset: number;
  blur: number;
}

/** Changes the text shadows of a page's copy, made before anything is taken out of it. */
export type CopyShadows = (page: HTMLElement, copy: HTMLElement) => void;

/** html2canvas-pro draws offsets at its scale and blurs in canvas pixels. */
export function html2canvasShadows(scale: number): CopyShadows {
  return (page, copy) => scaleCopiedShadows(page, copy, { offset: 1, blur: scale });
}

/** Splits a list at its top-level commas (not those inside a colour's brackets). */
function topLevelParts(list: string): string[] {
  const parts: string[] = [];
  let depth = 0;
  let start = 0;
  for (let i = 0; i < list.length; i++) {
    if (list[i] === "(") depth++;
    else if (list[i] === ")") depth--;
    else if (list[i] === "," && depth === 0) {
      parts.push(list.slice(start, i));
      start = i + 1;
    }
  }
  parts.push(list.slice(start));
  return parts.map((part) => part.trim());
}

/** A computed `text-shadow` (lengths in px) with each shadow's two offsets and blur scaled. */
export function scaledTextShadow(computed: string, scale: ShadowScale): string {
  if (!computed || computed === "none") return computed;
  return topLevelParts(computed)
    .map((shadow) => {
      // the lengths in order: the two offsets, then the blur (a colour's numbers sit in brackets)
      let length = 0;
      return shadow.replace(/\([^)]*\)|(?<![\w#.-])(-?[\d.]+(?:e-?\d+)?)(px)?(?![\w%.])/g, (token, value?: string) => {
        if (value === undefined) return token;
        const factor = length++ < 2 ? scale.offset : scale.blur;
        return `${parseFloat(value) * factor}px`;
      });
    })
    .join(", ");
}

const shadowedSelector = '[style*="text-shadow"]';

/**
 * Gives the copy's shadowed elements their shadows scaled, read from the page as it is drawn.
 * The copy must still have the page's structure (before anything is taken out of it).
 */
export function scaleCopiedShadows(page: HTMLElement, copy: HTMLElement, scale: ShadowScale): void {
  const originals = Array.from(page.querySelectorAll<HTMLElement>(shadowedSelector));
  const copies = Array.from(copy.querySelectorAll<HTMLElement>(shadowedSelector));
  originals.forEach((original, i) => {
    const computed = getComputedStyle(original).textShadow;
    if (copies[i]) copies[i].style.textShadow = scaledTextShadow(computed, scale);
  });
}

/** The element's text that casts its shadow: not text under a descendant with a shadow of its own. */
function ownShadowedText(element: HTMLElement): Text[] {
  const walker = element.ownerDocument.createTreeWalker(element, NodeFilter.SHOW_TEXT);
  const texts: Text[] = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    // a run of spaces casts no shadow
    if (/\S/.test((node as Text).data) && node.parentElement?.closest(shadowedSelector) === element) texts.push(node as Text);
  }
  return texts;
}

/**
 * Gives the copy's shadowed text its shadows as drop-shadow filters, which a picture blurs where
 * it draws text shadows without their blur. A filter shades everything its element paints, so it
 * goes on a wrapper round each run of text: a background on the element or inside it (a
 * highlight) casts no shadow, as on the page. Each filter also shades the shadows before it, so
 * a glow of three comes out somewhat stronger than on the page.
 */
export const shadowsAsFilters: CopyShadows = (page, copy) => {
  const originals = Array.from(page.querySelectorAll<HTMLElement>(shadowedSelector));
  const copies = Array.from(copy.querySelectorAll<HTMLElement>(shadowedSelector));
  originals.forEach((original, i) => {
    const computed = getComputedStyle(original).textShadow;
    const element = copies[i];
    if (!element || !computed || computed === "none") return;
    element.style.textShadow = "none";
    // a filter's blur is the deviation of the Gaussian, half a shadow's blur radius
    const deviations = scaledTextShadow(computed, { offset: 1, blur: 0.5 });
    const filter = topLevelParts(deviations).map((shadow) => `drop-shadow(${shadow})`).join(" ");
    for (const text of ownShadowedText(element)) {
      const wrapper = element.ownerDocument.createElement("span");
      wrapper.style.filter = filter;
      text.replaceWith(wrapper);
      wrapper.append(text);
    }
  });
};

const probeOffset = 10;
const probeWidth = 60;
const probeHeight = 40;
const measured = new Map<number, Promise<boolean>>();

/** The rightmost column of the probe's pixels that pass the test. */
function rightmost(data: Uint8ClampedArray, width: number, test: (r: number, g: number, b: number) => boolean): number {
  let right = -1;
  for (let i = 0; i < data.length; i += 4) if (test(data[i], data[i + 1], data[i + 2])) right = Math.max(right, (i / 4) % width);
  return right;
}

/**
 * Whether the engine draws the text shadows of an SVG picture drawn at `scale` grown with it: a
 * letter with a red shadow 10 px to its right is drawn, and the distance between their right
 * edges tells (WebKit, which draws them in canvas pixels, also draws them unblurred).
 * Measured once per scale; a probe that cannot be drawn or read says yes (pages are then drawn
 * the other way anyway).
 */
export function pictureScalesShadows(scale: number): Promise<boolean> {
  let known = measured.get(scale);
  if (!known) {
    known = measureShadowGrowth(scale).catch(() => true);
    measured.set(scale, known);
  }
  return known;
}

async function measureShadowGrowth(scale: number): Promise<boolean> {
  const svg =
    `<svg xmlns="http://www.w3.org/2000/svg" width="${probeWidth}" height="${probeHeight}" viewBox="0 0 ${probeWidth} ${probeHeight}">` +
    `<foreignObject x="0" y="0" width="${probeWidth}" height="${probeHeight}">` +
    `<div xmlns="http://www.w3.org/1999/xhtml" style="font:20px monospace;color:#000;padding:5px 10px;text-shadow:${probeOffset}px 0 0 #ff0000;">I</div>` +
    "</foreignObject></svg>";
  const picture = await loadImage("data:image/svg+xml;charset=utf-8," + encodeURIComponent(svg));
  const canvas = document.createElement("canvas");
  canvas.width = Math.round(probeWidth * scale);
  canvas.height = Math.round(probeHeight * scale);
  const context = canvas.getContext("2d");
  if (!context) return true;
  context.fillStyle = "#ffffff";
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.drawImage(picture, 0, 0, canvas.width, canvas.height);
  const { data } = context.getImageData(0, 0, canvas.width, canvas.height);
  const letter = rightmost(data, canvas.width, (r, g, b) => r < 100 && g < 100 && b < 100);
  const shadow = rightmost(data, canvas.width, (r, g, b) => r > 150 && g < 100 && b < 100);
  if (letter < 0 || shadow < 0) return true;
  // grown with the picture: about 10 × scale canvas pixels; drawn in canvas pixels: about 10
  return shadow - letter > (probeOffset * (scale + 1)) / 2;
}
