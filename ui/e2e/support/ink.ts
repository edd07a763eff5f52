// Where the ink of a page picture lies, measured inside the browser: the box around all dark
// pixels and the bands of rows that hold some (one band per line of text).
import type { Page } from "playwright-core";

export interface Ink {
  width: number;
  height: number;
  box: { left: number; top: number; right: number; bottom: number } | null;
  /** Runs of rows with dark pixels, [first, last], top to bottom. */
  bands: [number, number][];
  dark: number;
}

/**
 * Measures a picture given as a data URL, or, with `expression`, a canvas the page script makes
 * (its text is run as the body of an async function).
 */
export function measureInk(page: Page, source: { dataUrl: string } | { expression: string }): Promise<Ink> {
  return page.evaluate(async (src) => {
    let canvas: HTMLCanvasElement;
    if ("dataUrl" in src) {
      const image = new Image();
      image.src = src.dataUrl;
      await image.decode();
      canvas = document.createElement("canvas");
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      canvas.getContext("2d")!.drawImage(image, 0, 0);
    } else {
      canvas = await new Function(`return (async () => { ${src.expression} })();`)();
    }
    const { width, height } = canvas;
    const data = canvas.getContext("2d")!.getImageData(0, 0, width, height).data;
    let left = width, top = height, right = -1, bottom = -1, dark = 0;
    const rowHasInk: boolean[] = new Array(height).fill(false);
    for (let y = 0; y < height; y++) {
      for (let x = 0; x < width; x++) {
        const i = (y * width + x) * 4;
        const luminance = 0.299 * data[i] + 0.587 * data[i + 1] + 0.114 * data[i + 2];
        if (luminance >= 140) continue;
        dark++;
        rowHasInk[y] = true;
        if (x < left) left = x;
        if (x > right) right = x;
        if (y < top) top = y;
        if (y > bottom) bottom = y;
      }
    }
    const bands: [number, number][] = [];
    for (let y = 0; y < height; y++) {
      if (!rowHasInk[y]) continue;
      const last = bands[bands.length - 1];
      if (last && last[1] >= y - 3) last[1] = y;
      else bands.push([y, y]);
    }
    return { width, height, box: right < 0 ? null : { left, top, right, bottom }, bands, dark };
  }, source);
}

/** True when the two boxes' edges are at most `tolerance` pixels apart. */
export function boxesAgree(a: Ink["box"], b: Ink["box"], tolerance: number): boolean {
  if (!a || !b) return a === b;
  return (["left", "top", "right", "bottom"] as const).every((edge) => Math.abs(a[edge] - b[edge]) <= tolerance);
}
