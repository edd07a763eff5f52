// A word longer than a line has no break opportunity: the engine breaks it between any two letters,
// so a frame's bottom may cut it inside.
import { firstBelow, onOneLine, type LineBox } from "../lineBoxes";
import { headOf } from "./blocks";

/** Word characters are split into graphemes here: a cut never parts a letter from its marks. */
const graphemes = typeof Intl !== "undefined" && "Segmenter" in Intl ? new Intl.Segmenter(undefined, { granularity: "grapheme" }) : null;

/** Where the grapheme holding `at` starts; in the word's first grapheme, where it ends (a cut keeps it whole). */
function graphemeStart(text: string, at: number, from: number): number {
  if (!graphemes) return at;
  const window = Math.max(from, at - 16);
  let start = window;
  let end = at;
  for (const { index } of graphemes.segment(text.slice(window, at + 16))) {
    if (window + index > at) {
      end = window + index;
      break;
    }
    start = window + index;
  }
  return start > from ? start : end;
}

/**
 * Where a word longer than a line crosses the limit, when it does: the first character of the first
 * of its lines that does not fit. `from` and `to` are the word's character offsets in `text`, the
 * block's text; `box` gives the drawn box of the characters between two offsets.
 */
export function cutInsideWord(
  text: string,
  from: number,
  to: number,
  limit: number,
  box: (start: number, end: number) => DOMRectList,
): number | null {
  const rects = Array.from(box(from, to)).filter((r) => r.width > 0 && r.height > 0);
  if (!rects.length || rects[rects.length - 1].bottom <= limit || rects[0].bottom > limit) return null;
  const charAt = (i: number): LineBox | null => {
    const r = Array.from(box(i, i + 1)).find((rect) => rect.width > 0 && rect.height > 0);
    return r ? { top: r.top, bottom: r.bottom, height: r.height } : null;
  };
  const found = firstBelow(from + 1, to - 1, limit, charAt);
  if (found < 0) return null;
  // Back to the first character of that line. A character that draws nothing right before it is
  // taken along: WebKit gives the first letter of a joined word at the start of a line an empty
  // box at the end of the line before.
  const line = charAt(found)!;
  let i = found - 1;
  for (let blank = 0; i > from && blank <= 8; i--) {
    const b = charAt(i);
    if (b && !onOneLine(b, line)) break;
    blank = b ? 0 : blank + 1;
  }
  return graphemeStart(text, i + 1, from);
}

/**
 * What stays of a word cut inside ends in another letter form (a final form in place of a joining
 * one), which may be wider and then not fit on the line it came from: the cut moves back a letter
 * at a time until what stays of the block, laid out in its place, ends above the limit.
 */
export function keepWithinLimit(block: HTMLElement, text: string, cut: number, from: number, limit: number): number {
  for (let tries = 0; tries < 8 && cut > from + 1; tries++) {
    const head = headOf(block, cut);
    block.replaceWith(head);
    const fits = head.getBoundingClientRect().bottom <= limit;
    head.replaceWith(block);
    if (fits) break;
    cut = graphemeStart(text, cut - 1, from);
  }
  return cut;
}
