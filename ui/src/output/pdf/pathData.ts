// Glyph and shape outlines (SVG path text with absolute commands) drawn as PDF path operators.
import type { jsPDF } from "jspdf";
import { writeContent } from "./pdfInternals";
import { pdfNumber, ptPerPx } from "./units";

export type PathCommand =
  | { op: "M" | "L"; x: number; y: number }
  | { op: "Q"; x1: number; y1: number; x: number; y: number }
  | { op: "C"; x1: number; y1: number; x2: number; y2: number; x: number; y: number }
  | { op: "Z" };

const groupSize: Record<string, number> = { M: 2, L: 2, Q: 4, C: 6 };

export function parsePathData(text: string): PathCommand[] {
  const commands: PathCommand[] = [];
  const pattern = /([MLQCZ])([^MLQCZ]*)/gi;
  for (let match = pattern.exec(text); match; match = pattern.exec(text)) {
    const op = match[1].toUpperCase();
    if (op === "Z") {
      commands.push({ op: "Z" });
      continue;
    }
    const numbers = match[2].split(/[\s,]+/).filter((s) => s !== "").map(Number);
    if (numbers.some((n) => !Number.isFinite(n))) continue;
    const size = groupSize[op];
    for (let i = 0; i + size <= numbers.length; i += size) {
      const n = numbers.slice(i, i + size);
      if (op === "M" || op === "L") commands.push({ op, x: n[0], y: n[1] });
      else if (op === "Q") commands.push({ op, x1: n[0], y1: n[1], x: n[2], y: n[3] });
      else commands.push({ op: "C", x1: n[0], y1: n[1], x2: n[2], y2: n[3], x: n[4], y: n[5] });
    }
  }
  return commands;
}

/** The cubic segment equal to a quadratic one: controls two thirds of the way to the quadratic control. */
export function quadToCubic(sx: number, sy: number, cx: number, cy: number, ex: number, ey: number) {
  return {
    x1: sx + (2 / 3) * (cx - sx),
    y1: sy + (2 / 3) * (cy - sy),
    x2: ex + (2 / 3) * (cx - ex),
    y2: ey + (2 / 3) * (cy - ey),
    x: ex,
    y: ey,
  };
}

/**
 * Writes the construction of one path; the caller paints it. Points are frame pixels placed at an
 * origin in points, measured from the page's top-left corner.
 */
export function drawPathData(pdf: jsPDF, text: string, originX: number, originY: number): void {
  const pageHeight = pdf.internal.pageSize.getHeight();
  const px = (x: number) => pdfNumber(originX + x * ptPerPx);
  const py = (y: number) => pdfNumber(pageHeight - (originY + y * ptPerPx));
  const ops: string[] = [];
  let started = false;
  let lastX = 0;
  let lastY = 0;
  for (const c of parsePathData(text)) {
    if (c.op === "M") {
      started = true;
      ops.push(`${px(c.x)} ${py(c.y)} m`);
    } else if (!started) {
      continue;
    } else if (c.op === "L") {
      ops.push(`${px(c.x)} ${py(c.y)} l`);
    } else if (c.op === "Q") {
      const k = quadToCubic(lastX, lastY, c.x1, c.y1, c.x, c.y);
      ops.push(`${px(k.x1)} ${py(k.y1)} ${px(k.x2)} ${py(k.y2)} ${px(k.x)} ${py(k.y)} c`);
    } else if (c.op === "C") {
      ops.push(`${px(c.x1)} ${py(c.y1)} ${px(c.x2)} ${py(c.y2)} ${px(c.x)} ${py(c.y)} c`);
    } else {
      ops.push("h");
    }
    if (c.op !== "Z") {
      lastX = c.x;
      lastY = c.y;
    }
  }
  if (ops.length) writeContent(pdf, ops.join("\n"));
}
