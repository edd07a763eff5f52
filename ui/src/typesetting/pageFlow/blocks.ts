// A frame's markup as a list of top-level blocks, the unit page flow moves between pages.
import type { Frame } from "../../documents/model";
import { textToHtml } from "../../documents/model";
import { sanitizeFrameHtml } from "../../documents/sanitize";
import { isPoemBlock } from "../poetry";

export const flowContAttr = "data-flow-cont";

const blockTags = new Set(["DIV", "P", "UL", "OL", "TABLE", "H1", "H2", "H3", "H4", "H5", "H6", "BLOCKQUOTE"]);
const textBlockTags = new Set(["DIV", "P", "H1", "H2", "H3", "H4", "H5", "H6", "BLOCKQUOTE"]);

export function isBlockElement(node: Node): node is HTMLElement {
  return node.nodeType === 1 && blockTags.has((node as Element).tagName);
}

/** A block that may be cut inside (lists and tables move whole). */
export function isTextBlock(el: Element): boolean {
  return textBlockTags.has(el.tagName);
}

export function isPoem(el: Element): boolean {
  return isPoemBlock(el);
}

/** Child nodes grouped into blocks: a block element alone, or a run of loose nodes to be wrapped. */
export interface BlockGroup {
  nodes: Node[];
  wrapped: boolean;
}

/**
 * A bare div that holds blocks (pasting lines into an empty line makes one) is no paragraph of its
 * own: its blocks count as top-level blocks, so cuts and joins stay between real paragraphs.
 */
function isBareWrapper(node: Node): boolean {
  return (
    node.nodeType === 1 &&
    (node as Element).tagName === "DIV" &&
    (node as Element).attributes.length === 0 &&
    Array.from(node.childNodes).some(isBlockElement)
  );
}

function flatChildren(parent: Node): Node[] {
  return Array.from(parent.childNodes).flatMap((node) => (isBareWrapper(node) ? flatChildren(node) : [node]));
}

export function groupBlocks(parent: Node): BlockGroup[] {
  const groups: BlockGroup[] = [];
  let run: Node[] | null = null;
  for (const node of flatChildren(parent)) {
    if (isBlockElement(node)) {
      run = null;
      groups.push({ nodes: [node], wrapped: false });
    } else if (!run) {
      if (node.nodeType === 3 && !/\S/.test(node.nodeValue ?? "")) continue;
      if (node.nodeType !== 1 && node.nodeType !== 3) continue;
      if (node.nodeName === "BR") {
        groups.push({ nodes: [node], wrapped: true });
        continue;
      }
      run = [node];
      groups.push({ nodes: run, wrapped: true });
    } else {
      run.push(node);
    }
  }
  return groups;
}

/**
 * The blocks of markup: each group as its element, loose runs wrapped in a new div. The freshly
 * parsed nodes belong to nothing else, so they become the blocks themselves, uncopied.
 */
export function parseBlocks(html: string, doc: Document = document): HTMLElement[] {
  const template = doc.createElement("template");
  template.innerHTML = html;
  return groupBlocks(template.content).map((group) => {
    if (!group.wrapped) return group.nodes[0] as HTMLElement;
    const div = doc.createElement("div");
    div.append(...group.nodes);
    return div;
  });
}

export function serializeBlocks(blocks: readonly Element[]): string {
  return blocks.map((b) => b.outerHTML).join("");
}

export function frameMarkup(frame: Pick<Frame, "html" | "text">): string {
  if (frame.html) return sanitizeFrameHtml(frame.html);
  if (frame.text) return textToHtml(frame.text);
  return "";
}

/** The frame's markup grouped into blocks and written out again. */
export function normalizedMarkup(frame: Pick<Frame, "html" | "text">): string {
  return serializeBlocks(parseBlocks(frameMarkup(frame)));
}

export function charCount(node: Node): number {
  return (node.textContent ?? "").length;
}

/** The text node and offset at a character offset within a node (the end when past it). */
export function pointAt(root: Node, offset: number): { node: Node; offset: number } {
  const walker = root.ownerDocument!.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  let left = offset;
  let last: Text | null = null;
  for (let n = walker.nextNode() as Text | null; n; n = walker.nextNode() as Text | null) {
    if (left <= n.length) return { node: n, offset: left };
    left -= n.length;
    last = n;
  }
  return last ? { node: last, offset: last.length } : { node: root, offset: 0 };
}

/** A copy of a block holding its first `chars` characters. */
export function headOf(block: HTMLElement, chars: number): HTMLElement {
  const head = block.cloneNode(true) as HTMLElement;
  const range = block.ownerDocument.createRange();
  const point = pointAt(head, chars);
  range.setStart(point.node, point.offset);
  range.setEnd(head, head.childNodes.length);
  range.deleteContents();
  return head;
}

/** A copy of a block holding its characters from `chars` on. */
export function tailOf(block: HTMLElement, chars: number): HTMLElement {
  const tail = block.cloneNode(true) as HTMLElement;
  const range = block.ownerDocument.createRange();
  const point = pointAt(tail, chars);
  range.setStart(tail, 0);
  range.setEnd(point.node, point.offset);
  range.deleteContents();
  return tail;
}
