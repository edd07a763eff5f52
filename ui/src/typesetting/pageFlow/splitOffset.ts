// Where a paragraph crosses the frame's bottom: the start of the first word of the first line that
// does not fit. A line only ever begins where a word begins, so the search goes word by word: the
// rectangle of one character is not reliable for that (see drawnBox). A word longer than a line is
// the exception: its lines begin inside it.
import { drawnBox, firstBelow, onOneLine, type LineBox } from "../lineBoxes";
import { cutInsideWord, keepWithinLimit } from "./longWord";

function textNodesOf(block: Node): Text[] {
  const out: Text[] = [];
  const walker = block.ownerDocument!.createTreeWalker(block, NodeFilter.SHOW_TEXT);
  for (let n = walker.nextNode(); n; n = walker.nextNode()) out.push(n as Text);
  return out;
}

const lineBoxParents = "div, p, li, td, th, h1, h2, h3, h4, h5, h6, blockquote";

/**
 * Where a new line begins whatever the width: a text node in another paragraph than the one
 * before it (a block that holds paragraphs) or after a line break. The characters of two such
 * nodes touch in the block's text, but no word runs on from one to the other.
 */
function startsLine(previous: Text, node: Text): boolean {
  if (previous.parentElement?.closest(lineBoxParents) !== node.parentElement?.closest(lineBoxParents)) return true;
  const between = node.ownerDocument.createRange();
  between.setStartAfter(previous);
  between.setEndBefore(node);
  return between.cloneContents().querySelector("br") !== null;
}

/**
 * Start and end (character offsets in the block) of each run of characters that are not white
 * space and do not cross the start of a line.
 */
function wordsOf(text: string, nodes: readonly Text[], starts: readonly number[]): [number, number][] {
  const words: [number, number][] = [];
  let from = 0;
  const addWords = (to: number) => {
    for (const m of text.slice(from, to).matchAll(/\S+/gu)) words.push([from + m.index!, from + m.index! + m[0].length]);
    from = to;
  };
  nodes.forEach((node, k) => {
    if (k > 0 && startsLine(nodes[k - 1], node)) addWords(starts[k]);
  });
  addWords(text.length);
  return words;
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
  const words = wordsOf(text, nodes, starts);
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
  const found = firstBelow(0, words.length - 1, limit, boxOf);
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
