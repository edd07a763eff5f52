// Paragraphs far longer than a frame. Laying out a whole book-long paragraph to find where the
// frame's bottom cuts it would hold up the window for seconds on every page (a word with no break
// opportunity is broken anywhere, which the engine pays for dearly), so only its beginning is
// laid out.
import { drawnBox, onOneLine, type LineBox } from "../lineBoxes";
import { charCount, headOf, isPoem, isTextBlock, pointAt } from "./blocks";
import { findSplitOffset } from "./splitOffset";

/** A paragraph this many times longer than the frame holds is measured by its beginning alone. */
const longFactor = 3;

export function isLongParagraph(block: HTMLElement, fill: number): boolean {
  return isTextBlock(block) && !isPoem(block) && charCount(block) > longFactor * Math.max(fill, 1);
}

/** The drawn box of the character at a character offset of a block. */
function charBox(block: HTMLElement, at: number): LineBox | null {
  const range = block.ownerDocument.createRange();
  const start = pointAt(block, at);
  const end = pointAt(block, at + 1);
  range.setStart(start.node, start.offset);
  range.setEnd(end.node, end.offset);
  return drawnBox(range);
}

/** Whether the line that starts at `offset` is the last line laid out of `part`. */
function onLastLine(part: HTMLElement, offset: number): boolean {
  const n = charCount(part);
  const cutLine = charBox(part, offset);
  // the last few characters: the very last may be half of a pair that draws nothing alone
  let last: LineBox | null = null;
  for (let i = n - 1; i >= Math.max(offset, n - 8) && !last; i--) last = charBox(part, i);
  return !cutLine || !last || onOneLine(cutLine, last);
}

/**
 * Lays out a long paragraph only as far as it takes to find where the frame's bottom cuts it: its
 * beginning, a little more than a frame's worth, doubled until it crosses the bottom with a line to
 * spare (lines break the same without what follows them, except the last one laid out). Answers
 * the cut offset, or null when the whole paragraph fits, which is then in the editor. A first
 * paragraph whose first line does not fit stays whole, as any first block does.
 */
export function cutLongParagraph(editor: HTMLElement, block: HTMLElement, limit: number, fill: number, first: boolean): number | null {
  const total = charCount(block);
  for (let chars = Math.ceil(Math.max(fill, 1) * 1.15); ; chars *= 2) {
    const part = chars < total ? headOf(block, chars) : block;
    editor.append(part);
    const box = part.getBoundingClientRect();
    if (box.bottom <= limit) {
      if (part === block) return null;
      part.remove();
      continue;
    }
    const offset = box.top < limit ? findSplitOffset(part, limit, fill) : 0;
    if (part !== block) {
      const tooShort = offset > 0 && onLastLine(part, offset);
      part.remove();
      if (tooShort) continue;
    }
    if (offset === 0 && first) {
      if (!block.isConnected) editor.append(block);
      return null;
    }
    return offset;
  }
}
