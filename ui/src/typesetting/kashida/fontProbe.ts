// Which fonts can stretch a line with tatweels: a probe on a canvas, cached once fonts are loaded.
import { tatweelChar } from "./tracker";

const genericFamilies = new Set(["serif", "sans-serif", "monospace", "cursive", "fantasy", "system-ui"]);
const tatweelDrawnCache = new Map<string, boolean>();

export function familyList(block: HTMLElement): string[] {
  return getComputedStyle(block)
    .fontFamily.split(",")
    .map((family) => family.trim())
    .filter(Boolean);
}

export function unquote(family: string): string {
  return family.replace(/^["']|["']$/g, "");
}

export function fontDrawsTatweel(families: string[]): boolean {
  const own = families.filter((family) => !genericFamilies.has(unquote(family).toLowerCase()));
  if (own.length === 0) return false;
  const key = own.join(", ");
  const cached = tatweelDrawnCache.get(key);
  if (cached !== undefined) return cached;
  const ctx = document.createElement("canvas").getContext("2d");
  if (!ctx) return true;
  const measure = (fallback: string) => {
    ctx.font = `40px ${key}, ${fallback}`;
    return ctx.measureText(tatweelChar.repeat(8)).width;
  };
  const alone = (fallback: string) => {
    ctx.font = `40px ${fallback}`;
    return ctx.measureText(tatweelChar.repeat(8)).width;
  };
  const width = measure("monospace");
  const serifWidth = measure("serif");
  // a system fallback font can draw the tatweel behind both generic families alike, so the
  // widths must also differ from what the generic families draw on their own
  const fallenBack = Math.abs(width - alone("monospace")) < 0.01 && Math.abs(serifWidth - alone("serif")) < 0.01;
  // a zero-width tatweel (Noto Nastaliq Urdu's) can never widen a line
  const draws = width > 0 && Math.abs(width - serifWidth) < 0.01 && !fallenBack;
  if (document.fonts?.status === "loaded") tatweelDrawnCache.set(key, draws);
  return draws;
}
