// Measuring a paragraph on the page: its width, indent and zoom, the rectangles of its text,
// and which of its lines are stretched.
export interface ParagraphGeometry {
  zoom: number;
  contentWidth: number;
  indent: number;
  lastLineJustified: boolean;
}

export function geometry(block: HTMLElement): ParagraphGeometry {
  const style = getComputedStyle(block);
  const rendered = block.getBoundingClientRect().width;
  const zoom = block.offsetWidth ? rendered / block.offsetWidth : 1;
  const padding = (parseFloat(style.paddingLeft) || 0) + (parseFloat(style.paddingRight) || 0);
  return {
    zoom,
    contentWidth: rendered - padding * zoom,
    indent: Math.max(0, parseFloat(style.textIndent) || 0) * zoom,
    lastLineJustified: style.textAlignLast === "justify",
  };
}

export function lineTarget(geo: ParagraphGeometry, lineIndex: number): number {
  return geo.contentWidth - (lineIndex === 0 ? geo.indent : 0) - 0.5 * geo.zoom;
}

export function isStretched(geo: ParagraphGeometry, lineIndex: number, lineCount: number): boolean {
  return lineIndex < lineCount - 1 || geo.lastLineJustified;
}

export function textNodesOf(root: Node, skip?: (node: Text) => boolean): Text[] {
  const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  const nodes: Text[] = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const text = node as Text;
    if (text.data.length > 0 && !(skip && skip(text))) nodes.push(text);
  }
  return nodes;
}

export function firstRect(range: Range): DOMRect | null {
  for (const rect of Array.from(range.getClientRects())) {
    if (rect.width > 0 || rect.height > 0) return rect;
  }
  return null;
}

export function centreOf(rect: DOMRect): number {
  return rect.top + rect.height / 2;
}
