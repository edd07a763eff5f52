// Turning the positioned text runs of a PDF page into lines, blocks and text frames.
import type { Frame } from "../documents/model";
import { importedFrameLooks } from "./importedPages";
import { lineText } from "./pdfLineText";

export interface TextItem {
  str: string;
  x: number; // left, page pixels
  y: number; // baseline, from the top
  w: number;
  size: number;
  rtl: boolean;
}

export interface TextLine {
  items: TextItem[];
  y: number;
  size: number;
  left: number;
  right: number;
  text: string;
  rtl: boolean;
}

export interface LanguageGuess {
  lang: "ur" | "fa" | "ar" | "en";
  fontKey: string;
  dir: "rtl" | "ltr";
}

const lineTolerance = 0.5;
const blockGap = 2.1;

let pdfImportCounter = 1;

export function pdfImportId(kind: "page" | "frame"): string {
  return `${kind}-imp-${pdfImportCounter++}`;
}

/**
 * NFKC (presentation forms back to letters) without zero-width and direction controls, and
 * without the control and private-use codes some writers map glyphs to that have no character
 * of their own; line breaks and tabs become spaces.
 */
export function normalizeImportedText(text: string): string {
  return text
    .normalize("NFKC")
    .replace(/[\t\n\v\f\r\u0085]/g, " ")
    .replace(/[\0-\u001F\u007F-\u009F\u200B-\u200F\u202A-\u202E\u2066-\u2069\uE000-\uF8FF\u{F0000}-\u{10FFFF}]/gu, "");
}

const arabicLetters = /[\u0600-\u06FF\u0750-\u077F\u08A0-\u08FF]/;
const urduLetters = /[ےٹڈڑںھہ]/;
const persianLetters = /[پچژگ]/;

export function guessTextLanguage(text: string): LanguageGuess {
  if (!arabicLetters.test(text)) return { lang: "en", fontKey: "rubik", dir: "ltr" };
  if (urduLetters.test(text)) return { lang: "ur", fontKey: "noto-nastaliq", dir: "rtl" };
  if (persianLetters.test(text)) return { lang: "fa", fontKey: "vazirmatn", dir: "rtl" };
  return { lang: "ar", fontKey: "noto-naskh", dir: "rtl" };
}

/** Arabic yeh and kaf in their Urdu forms. */
export function urduLetterForms(text: string): string {
  return text.replace(/\u064A/g, "\u06CC").replace(/\u0643/g, "\u06A9");
}

// Runs further apart than this many sizes are in different columns, even on one baseline.
const columnGap = 1.5;

function horizontalGap(a: { left: number; right: number }, b: { left: number; right: number }): number {
  return Math.max(a.left - b.right, b.left - a.right);
}

export function groupIntoLines(items: readonly TextItem[]): TextLine[] {
  const sorted = [...items].sort((a, b) => a.y - b.y || a.x - b.x);
  const rows: { items: TextItem[]; y: number; size: number }[] = [];
  for (const item of sorted) {
    const row = rows[rows.length - 1];
    if (row && Math.abs(row.y - item.y) <= Math.max(row.size, item.size) * lineTolerance) {
      row.items.push(item);
      row.size = Math.max(row.size, item.size);
    } else {
      rows.push({ items: [item], y: item.y, size: item.size });
    }
  }
  const lines: TextLine[] = [];
  for (const row of rows) {
    // Columns side by side share baselines: a wide gap ends one line and starts the next.
    const byX = [...row.items].sort((a, b) => a.x - b.x);
    let segment: TextItem[] = [];
    let right = -Infinity;
    for (const item of byX) {
      if (segment.length > 0 && item.x - right > row.size * columnGap) {
        pushLine(lines, segment, row);
        segment = [];
      }
      segment.push(item);
      right = Math.max(right, item.x + item.w);
    }
    pushLine(lines, segment, row);
  }
  return lines;
}

function pushLine(lines: TextLine[], items: TextItem[], row: { y: number; size: number }): void {
  const line = lineInDirection(
    {
      items,
      y: row.y,
      size: Math.max(...items.map((item) => item.size)),
      left: Math.min(...items.map((item) => item.x)),
      right: Math.max(...items.map((item) => item.x + item.w)),
      text: "",
      rtl: false,
    },
    2 * items.filter((item) => item.rtl).length >= items.length,
  );
  if (line.text !== "") lines.push(line);
}

function lineInDirection(line: TextLine, rtl: boolean): TextLine {
  const items = [...line.items].sort(rtl ? (a, b) => b.x + b.w - (a.x + a.w) : (a, b) => a.x - b.x);
  return { ...line, items, rtl, text: lineText(items, rtl).replace(/\s+/g, " ").trim() };
}

/** Each line continues the latest block whose last line it follows (lower by at most 2.1
 *  sizes, overlapping horizontally), so columns side by side grow as blocks of their own. */
export function groupIntoBlocks(lines: readonly TextLine[]): TextLine[][] {
  const blocks: TextLine[][] = [];
  for (const line of lines) {
    const block = [...blocks].reverse().find((candidate) => {
      const last = candidate[candidate.length - 1];
      const drop = line.y - last.y;
      return drop > 0 && drop <= blockGap * Math.max(last.size, line.size) && horizontalGap(last, line) < 0;
    });
    if (block) block.push(line);
    else blocks.push([line]);
  }
  return blocks.map(alignedDirection);
}

/**
 * The lines of a block flush right and ragged left are read right to left, those flush left and
 * ragged right left to right, whatever most of their runs are: a line of Urdu and English reads
 * differently in the two.
 */
function alignedDirection(block: TextLine[]): TextLine[] {
  if (block.length < 2) return block;
  // a reader may measure a line a mark's width short
  const tolerance = medianSize(block.map((line) => line.size));
  const spread = (values: number[]) => Math.max(...values) - Math.min(...values);
  const flushLeft = spread(block.map((line) => line.left)) <= tolerance;
  const flushRight = spread(block.map((line) => line.right)) <= tolerance;
  if (flushLeft === flushRight) return block;
  return block.map((line) => (line.rtl === flushRight ? line : lineInDirection(line, flushRight)));
}

export function medianSize(sizes: readonly number[]): number {
  if (sizes.length === 0) return 16;
  return [...sizes].sort((a, b) => a - b)[Math.floor(sizes.length / 2)];
}

const frameLooks = { ...importedFrameLooks, isPageFrame: false } as const;

export function blockToTextFrame(block: readonly TextLine[], pageWidth: number): Frame {
  const size = medianSize(block.map((line) => line.size));
  const left = Math.min(...block.map((line) => line.left));
  const right = Math.max(...block.map((line) => line.right));
  const top = block[0].y - size;
  const bottom = block[block.length - 1].y + 0.6 * size;
  const joined = block.map((line) => line.text).join("\n");
  const guess = guessTextLanguage(joined);
  const text = guess.lang === "ur" || guess.lang === "fa" ? urduLetterForms(joined) : joined;
  const lineHeight = guess.lang === "ur" ? 1.7 : 1.5;
  return {
    id: pdfImportId("frame"),
    kind: "text",
    x: Math.max(0, left - 12),
    y: Math.max(0, top),
    width: Math.min(pageWidth, right - left + 24),
    height: Math.max(bottom - top, block.length * size * lineHeight + size),
    text,
    html: "",
    fontSize: Math.max(8, Math.round(size)),
    fontKey: guess.fontKey,
    lang: guess.lang,
    dir: guess.dir,
    align: guess.dir === "rtl" ? "right" : "left",
    lineHeight,
    ...frameLooks,
  };
}

/** A picture of a whole page without text (a scan). */
export function scanPageFrame(dataUrl: string, width: number, height: number): Frame {
  return {
    id: pdfImportId("frame"),
    kind: "image",
    x: 0,
    y: 0,
    width,
    height,
    src: dataUrl,
    fit: "contain",
    text: "",
    fontSize: 32,
    fontKey: "noto-nastaliq",
    lang: "ur",
    dir: "rtl",
    align: "right",
    lineHeight: 1.7,
    ...frameLooks,
  };
}
