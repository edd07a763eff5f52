// Where a paragraph crosses the frame's bottom: the start of the first word of the first line that
// does not fit. A line only ever begins where a word begins, so the search goes word by word: the
// rectangle of one character is not reliable for that, since WebKit gives the first letter of a
// joined word at the start of a line an empty box at the end of the line before.

interface WordBox {
  top: number;
  bottom: number;
  height: number;
}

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

export function findSplitOffset(block: HTMLElement, limit: number): number {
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
  // The first box of the word that has a width: where the word is drawn, whatever empty boxes lie before it.
  const boxOf = (w: number): WordBox | null => {
    const [from, to] = words[w];
    const start = point(from);
    const end = point(to);
    range.setStart(start.node, start.offset);
    range.setEnd(end.node, end.offset);
    const rect = Array.from(range.getClientRects()).find((r) => r.width > 0 && r.height > 0);
    return rect ? { top: rect.top, bottom: rect.bottom, height: rect.height } : null;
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
  if (found < 0) return 0;
  // Words of one line in another font (an English word in Nastaliq) have boxes of another height
  // round the same baseline: walk back while the word before is centred on the same line.
  const centre = (box: WordBox) => (box.top + box.bottom) / 2;
  let cut = found;
  for (;;) {
    const box = boxOf(cut);
    const before = cut > 0 ? boxOf(cut - 1) : null;
    if (!box || !before) break;
    const height = Math.max(box.height, before.height) || 10;
    if (Math.abs(centre(before) - centre(box)) < Math.max(2, 0.35 * height)) cut--;
    else break;
  }
  return cut === 0 ? 0 : words[cut][0];
}
