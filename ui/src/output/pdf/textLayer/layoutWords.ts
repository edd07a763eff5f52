// The words of a text frame placed from the host's layout answer, which the vector writer has
// already asked for: each word spans the glyphs its characters became, and stands on the line
// they were drawn on. Measuring every word's box in the web view instead costs it a reshaping
// of the word's line per word.
import type { Frame } from "../../../documents/model";
import { fontFamilyStack } from "../../../fonts";
import type { TextWord } from "./pageWords";

/** The parts of a layout answer that place words: any outline form. */
export interface PlacedGlyphs {
  lines: readonly {
    glyphs: readonly { cluster: number; pen_x: number; x_offset: number; font?: number }[];
    width: number;
    baseline_y: number;
  }[];
}

/** The font's ascent and descent in pixels, as the web view sizes a word's box. */
export interface FontBox {
  ascent: number;
  descent: number;
}

let canvas: HTMLCanvasElement | null = null;

/** The box the web view gives a word of the frame's font: the primary font's ascent and descent. */
export function frameFontBox(frame: Pick<Frame, "fontKey" | "fontSize">): FontBox | null {
  canvas ??= document.createElement("canvas");
  const context = canvas.getContext("2d");
  if (!context) return null;
  context.font = `${frame.fontSize}px ${fontFamilyStack(frame.fontKey)}`;
  const metrics = context.measureText("");
  const { fontBoundingBoxAscent: ascent, fontBoundingBoxDescent: descent } = metrics;
  return Number.isFinite(ascent) && Number.isFinite(descent) && ascent + descent > 0 ? { ascent, descent } : null;
}

/**
 * The UTF-8 byte offset of each code unit of `text`, and of its end, as the host reads the text
 * (a lone surrogate arrives as U+FFFD).
 */
function byteOffsets(text: string): Int32Array {
  const offsets = new Int32Array(text.length + 1);
  let byte = 0;
  for (let i = 0; i < text.length; i++) {
    offsets[i] = byte;
    const code = text.codePointAt(i)!;
    if (code > 0xffff) {
      offsets[++i] = byte; // the pair's low half starts nothing
      byte += 4;
    } else {
      byte += code < 0x80 ? 1 : code < 0x800 ? 2 : 3;
    }
  }
  offsets[text.length] = byte;
  return offsets;
}

/**
 * The texts of the lines the host lays out from `text` broken before the given character
 * offsets (Unicode scalar values): paragraphs at line feeds, a paragraph's first line without
 * its leading spaces, a line ending before the one space at a break, and lines of white space
 * only left out, as the answer leaves them out.
 */
export function laidOutLineTexts(text: string, lineBreaks: readonly number[]): string[] {
  // Code-unit offsets of the breaks, ascending and distinct.
  const wanted = [...lineBreaks].sort((a, b) => a - b);
  const breaks: number[] = [];
  let scalars = 0;
  let at = 0;
  for (const character of wanted) {
    while (scalars < character && at < text.length) {
      at += text.codePointAt(at)! > 0xffff ? 2 : 1;
      scalars++;
    }
    if (scalars < character) break;
    if (breaks[breaks.length - 1] !== at) breaks.push(at);
  }
  const lines: string[] = [];
  let next = 0;
  for (let start = 0; ; ) {
    const feed = text.indexOf("\n", start);
    const end = feed < 0 ? text.length : feed;
    const paragraph = text.slice(start, end);
    let lineStart = paragraph.search(/[^ ]/);
    if (lineStart < 0) lineStart = paragraph.length;
    while (next < breaks.length && breaks[next] <= start) next++;
    for (; next < breaks.length && breaks[next] < end; next++) {
      const at = breaks[next] - start;
      if (at <= lineStart) continue;
      lines.push(paragraph.slice(lineStart, paragraph[at - 1] === " " ? at - 1 : at));
      lineStart = at;
    }
    lines.push(paragraph.slice(lineStart));
    if (feed < 0) break;
    start = end + 1;
  }
  return lines.filter((line) => line.trim() !== "");
}

/**
 * The words of one laid-out line in page pixels: the frame's corner at (`frame.x`, `frame.y`),
 * glyph clusters counted in UTF-8 bytes from the line's start. Null when a cluster lies outside
 * the line's text (the answer is not of this text) or a glyph is a stand-in font's.
 */
function lineWords(
  lineText: string,
  line: PlacedGlyphs["lines"][number],
  frame: Pick<Frame, "x" | "y" | "fontKey" | "fontSize">,
  box: FontBox,
  rtl: boolean,
): TextWord[] | null {
  // Which word each byte of the line belongs to (−1: white space).
  const offsets = byteOffsets(lineText);
  const bytes = new Int32Array(offsets[lineText.length]).fill(-1);
  const texts: string[] = [];
  for (const match of lineText.matchAll(/\S+/g)) {
    bytes.fill(texts.length, offsets[match.index!], offsets[match.index! + match[0].length]);
    texts.push(match[0]);
  }
  const left = new Array<number>(texts.length).fill(Infinity);
  const right = new Array<number>(texts.length).fill(-Infinity);
  const { glyphs } = line;
  const origin = (i: number) => glyphs[i].pen_x - glyphs[i].x_offset;
  const lineEnd = glyphs.length ? origin(0) + line.width : 0;
  for (let i = 0; i < glyphs.length; i++) {
    const { cluster, font } = glyphs[i];
    if (cluster >= bytes.length || font) return null;
    const word = bytes[cluster];
    if (word < 0) continue;
    const start = origin(i);
    const end = i + 1 < glyphs.length ? origin(i + 1) : lineEnd;
    left[word] = Math.min(left[word], start, end);
    right[word] = Math.max(right[word], start, end);
  }
  const words: TextWord[] = [];
  texts.forEach((text, i) => {
    if (!(right[i] > left[i])) return;
    words.push({
      text,
      x: frame.x + left[i],
      y: frame.y + line.baseline_y - box.ascent,
      w: right[i] - left[i],
      h: box.ascent + box.descent,
      fontKey: frame.fontKey,
      rtl,
      drawn: { baseline: frame.y + line.baseline_y, fontSize: frame.fontSize },
    });
  });
  return words;
}

/**
 * The frame's words, in the order of its text, from the host's layout of `frame.text` with the
 * given line breaks; null when the answer cannot be matched to the text word for word. A
 * justified frame's lines may hold tatweels the host put in, which its clusters count: those
 * are not matched here. Nor are frames with glyphs from a stand-in font: the text layer writes
 * such words in fonts of other proportions, which its measured boxes are made for.
 */
export function layoutWords(
  frame: Pick<Frame, "x" | "y" | "text" | "fontKey" | "fontSize" | "dir" | "align">,
  layout: PlacedGlyphs,
  lineBreaks: readonly number[],
  box: FontBox,
): TextWord[] | null {
  if (frame.align === "justify") return null;
  const texts = laidOutLineTexts(frame.text, lineBreaks);
  if (texts.length !== layout.lines.length) return null;
  const rtl = frame.dir !== "ltr";
  const words: TextWord[] = [];
  for (let i = 0; i < texts.length; i++) {
    const found = lineWords(texts[i], layout.lines[i], frame, box, rtl);
    if (!found) return null;
    words.push(...found);
  }
  return words;
}
