// Which visual line a run of text lies on, read from the web view's boxes. Shared by page flow
// (where a frame's bottom cuts a paragraph) and the vector writers (where the editor breaks lines).

export interface LineBox {
  top: number;
  bottom: number;
  height: number;
}

/**
 * Where the range's text is drawn: its first client rectangle that has a size. WebKit gives the
 * first letter of a joined word at the start of a line an empty box at the end of the line before.
 */
export function drawnBox(range: Range): LineBox | null {
  const rect = Array.from(range.getClientRects()).find((r) => r.width > 0 && r.height > 0);
  return rect ? { top: rect.top, bottom: rect.bottom, height: rect.height } : null;
}

/**
 * Two boxes on one line. Words of one line in another font (an English word in Nastaliq) have
 * boxes of another height round the same baseline, so their centres are compared, not their tops.
 */
export function onOneLine(a: LineBox, b: LineBox): boolean {
  const height = Math.max(a.height, b.height) || 10;
  return Math.abs((a.top + a.bottom) / 2 - (b.top + b.bottom) / 2) < Math.max(2, 0.35 * height);
}

/**
 * The first index from `lo` to `hi` whose box reaches below `limit`, the boxes running down the
 * page in index order (an index with no box counts as above); -1 when none does.
 */
export function firstBelow(lo: number, hi: number, limit: number, boxAt: (i: number) => LineBox | null): number {
  let found = -1;
  while (lo <= hi) {
    const mid = (lo + hi) >> 1;
    const box = boxAt(mid);
    if (box && box.bottom > limit) {
      found = mid;
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  return found;
}
