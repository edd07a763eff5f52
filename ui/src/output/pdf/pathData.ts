// Glyph and shape outlines (SVG path text with absolute commands) drawn as PDF path operators.
// A page of Nastaliq holds over a thousand outlines, so the text is read in one pass without
// building intermediate objects on the drawing path.
import type { jsPDF } from "jspdf";
import { writeContent } from "./pdfInternals";
import { pdfNumber, ptPerPx } from "./units";

export type PathCommand =
  | { op: "M" | "L"; x: number; y: number }
  | { op: "Q"; x1: number; y1: number; x: number; y: number }
  | { op: "C"; x1: number; y1: number; x2: number; y2: number; x: number; y: number }
  | { op: "Z" };

type Op = "M" | "L" | "Q" | "C" | "Z";

const groupSize: Record<Op, number> = { M: 2, L: 2, Q: 4, C: 6, Z: 0 };

function commandLetter(code: number): Op | null {
  switch (code | 0x20) {
    case 0x6d: return "M";
    case 0x6c: return "L";
    case 0x71: return "Q";
    case 0x63: return "C";
    case 0x7a: return "Z";
    default: return null;
  }
}

function isSeparator(code: number): boolean {
  return code === 0x20 || code === 0x2c || (code >= 0x09 && code <= 0x0d);
}

/**
 * Calls `visit` once per complete group of numbers of each command (and once per Z). A command
 * with any argument that is not a finite number is skipped whole; a trailing short group is ignored.
 */
function walkPathData(text: string, visit: (op: Op, n: readonly number[], at: number) => void): void {
  const n: number[] = [];
  let op: Op | null = null;
  let bad = false;
  const flush = () => {
    if (op === "Z") visit("Z", n, 0);
    else if (op && !bad) for (let at = 0; at + groupSize[op] <= n.length; at += groupSize[op]) visit(op, n, at);
    n.length = 0;
    bad = false;
  };
  let i = 0;
  while (i < text.length) {
    const code = text.charCodeAt(i);
    const letter = commandLetter(code);
    if (letter) {
      flush();
      op = letter;
      i++;
    } else if (isSeparator(code)) {
      i++;
    } else {
      let j = i + 1;
      while (j < text.length && !isSeparator(text.charCodeAt(j)) && !commandLetter(text.charCodeAt(j))) j++;
      const value = Number(text.slice(i, j));
      if (Number.isFinite(value)) n.push(value);
      else bad = true;
      i = j;
    }
  }
  flush();
}

export function parsePathData(text: string): PathCommand[] {
  const commands: PathCommand[] = [];
  walkPathData(text, (op, n, a) => {
    if (op === "Z") commands.push({ op });
    else if (op === "M" || op === "L") commands.push({ op, x: n[a], y: n[a + 1] });
    else if (op === "Q") commands.push({ op, x1: n[a], y1: n[a + 1], x: n[a + 2], y: n[a + 3] });
    else commands.push({ op, x1: n[a], y1: n[a + 1], x2: n[a + 2], y2: n[a + 3], x: n[a + 4], y: n[a + 5] });
  });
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

/** x ↦ e + a·x, y ↦ f + d·y: frame pixels to the coordinates a path is written in. */
export interface PathPlacement {
  a: number;
  e: number;
  d: number;
  f: number;
}

/** Frame pixels at an origin in points from the page's top-left corner; PDF's y axis runs upwards. */
export function pagePlacement(originX: number, originY: number, pageHeight: number): PathPlacement {
  return { a: ptPerPx, e: originX, d: -ptPerPx, f: pageHeight - originY };
}

/** The operators that build one path; the caller paints it. */
export function pathOperators(text: string, at: PathPlacement): string {
  const px = (x: number) => pdfNumber(at.e + x * at.a);
  const py = (y: number) => pdfNumber(at.f + y * at.d);
  let out = "";
  let started = false;
  let lastX = 0;
  let lastY = 0;
  walkPathData(text, (op, n, a) => {
    if (op === "M") {
      started = true;
      out += `${px(n[a])} ${py(n[a + 1])} m\n`;
    } else if (!started) {
      return;
    } else if (op === "L") {
      out += `${px(n[a])} ${py(n[a + 1])} l\n`;
    } else if (op === "Q") {
      const k = quadToCubic(lastX, lastY, n[a], n[a + 1], n[a + 2], n[a + 3]);
      out += `${px(k.x1)} ${py(k.y1)} ${px(k.x2)} ${py(k.y2)} ${px(k.x)} ${py(k.y)} c\n`;
    } else if (op === "C") {
      out += `${px(n[a])} ${py(n[a + 1])} ${px(n[a + 2])} ${py(n[a + 3])} ${px(n[a + 4])} ${py(n[a + 5])} c\n`;
    } else {
      out += "h\n";
      return;
    }
    const end = op === "C" ? a + 4 : op === "Q" ? a + 2 : a;
    lastX = n[end];
    lastY = n[end + 1];
  });
  return out;
}

export function drawPathData(pdf: jsPDF, text: string, originX: number, originY: number): void {
  const ops = pathOperators(text, pagePlacement(originX, originY, pdf.internal.pageSize.getHeight()));
  if (ops) writeContent(pdf, ops.slice(0, -1));
}
