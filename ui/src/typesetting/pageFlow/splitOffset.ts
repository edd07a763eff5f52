// Where a paragraph crosses the frame's bottom: the first character of the first line that does not fit.

interface CharBox {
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

export function findSplitOffset(block: HTMLElement, limit: number): number {
  const nodes = textNodesOf(block);
  const starts: number[] = [];
  let n = 0;
  for (const node of nodes) {
    starts.push(n);
    n += node.length;
  }
  if (n < 2) return 0;
  const range = block.ownerDocument.createRange();
  const locate = (i: number) => {
    let k = nodes.length - 1;
    while (k > 0 && starts[k] > i) k--;
    return { node: nodes[k], offset: i - starts[k] };
  };
  const charRect = (i: number): DOMRect | null => {
    const at = locate(i);
    if (at.offset >= at.node.length) return null;
    range.setStart(at.node, at.offset);
    range.setEnd(at.node, at.offset + 1);
    const rect = range.getClientRects()[0];
    return rect && (rect.width > 0 || rect.height > 0) ? rect : null;
  };
  const boxOf = (i: number): CharBox | null => {
    for (let j = i; j >= 0 && j > i - 8; j--) {
      const r = charRect(j);
      if (r) return { top: r.top, bottom: r.bottom, height: r.height };
    }
    return null;
  };
  let lo = 0;
  let hi = n - 1;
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
  let cut = found;
  for (;;) {
    const box = boxOf(cut);
    const before = cut > 0 ? boxOf(cut - 1) : null;
    if (!box || !before) break;
    const height = box.height || 10;
    if (before.top >= box.top - Math.max(2, 0.35 * height)) cut--;
    else break;
  }
  return cut;
}
