// Where a paragraph crosses the frame's bottom: the start of the first word of the first line that
// does not fit. A line only ever begins where a word begins, so the search goes word by word: the
// rectangle of one character is not reliable for that (see drawnBox). A word longer than a line is
// the exception: its lines begin inside it.
import { drawnBox, onOneLine, type LineBox } from "../lineBoxes";
import { cutInsideWord, keepWithinLimit } from "./longWord";

function textNodesOf(block: Node): Text[] {
  const out: Text[] = [];
  const walker = block.ownerDocument!.createTreeWalker(block, NodeFilter.SHOW_TEXT);
  for (let n = walker.nextNode(); n; n = walker.nextNode()) out.push(n as Text);
  return out;
}

/** Start and end (character offsets in the block) of each run of characters that are not white space. */
function wordsOf(text: string): [number, number][] {
  return Array.from(text.matchAll(/\S+/gu), (m) => [m.index!, m.index! + m[0].length]);
}

/** A word of more than `longWord` characters, more than a frame holds, may be cut inside. */
export function findSplitOffset(block: HTMLElement, limit: number, longWord = Infinity): number {
  const nodes = textNodesOf(block);
  const starts: number[] = [];
  let text = "";
  for (const node of nodes) {
    starts.push(text.length);
    text += node.data;
  }
  if (text.length < 2) return 0;
  const words = wordsOf(text);
  const range = block.ownerDocument.createRange();
  const point = (i: number) => {
    let k = nodes.length - 1;
    while (k > 0 && starts[k] > i) k--;
    return { node: nodes[k], offset: Math.min(i - starts[k], nodes[k].length) };
  };
  const boxOf = (w: number): LineBox | null => {
    const [from, to] = words[w];
    const start = point(from);
    const end = point(to);
    range.setStart(start.node, start.offset);
    range.setEnd(end.node, end.offset);
    return drawnBox(range);
  };
  let lo = 0;
  let hi = words.length - 1;
  let found = -1;
  while (lo <= hi) {
    const mid = (lo + hi) >> 1;
    const box = boxOf(mid);
    if (box && box.bottom > limit) {
      found = mid;
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  const across = found < 0 ? words.length - 1 : found - 1;
  if (across >= 0 && words[across][1] - words[across][0] > longWord) {
    const inside = cutInsideWord(text, words[across][0], words[across][1], limit, (from, to) => {
      const start = point(from);
      const end = point(to);
      range.setStart(start.node, start.offset);
      range.setEnd(end.node, end.offset);
      return range.getClientRects();
    });
    if (inside !== null) return keepWithinLimit(block, text, inside, words[across][0], limit);
  }
  if (found < 0) return 0;
  // Walk back to the first word of that line.
  let cut = found;
  for (;;) {
    const box = boxOf(cut);
    const before = cut > 0 ? boxOf(cut - 1) : null;
    if (!box || !before) break;
    if (onOneLine(before, box)) cut--;
    else break;
  }
  return cut === 0 ? 0 : words[cut][0];
}
