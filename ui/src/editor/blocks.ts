// Paragraph helpers of the frame editors: the blocks a selection touches, their direction and spacing.

export const blockTags = ["DIV", "P", "LI", "H1", "H2", "H3", "H4", "H5", "H6", "BLOCKQUOTE"];
const blockSelector = blockTags.join(",");

function isBlock(node: Node | null): node is HTMLElement {
  return !!node && node.nodeType === Node.ELEMENT_NODE && blockTags.includes((node as Element).tagName);
}

function innermostBlocks(editor: HTMLElement): HTMLElement[] {
  return Array.from(editor.querySelectorAll<HTMLElement>(blockSelector)).filter(
    (block) => !Array.from(block.children).some((child) => blockTags.includes(child.tagName)),
  );
}

function nearestBlock(editor: HTMLElement, node: Node): HTMLElement | null {
  for (let at: Node | null = node; at && at !== editor; at = at.parentNode) {
    if (isBlock(at)) return at;
  }
  return null;
}

export function getSelectedBlocks(editor: HTMLElement, range: Range): HTMLElement[] {
  const candidates = innermostBlocks(editor);
  if (range.collapsed) {
    const near = editor.contains(range.startContainer) ? nearestBlock(editor, range.startContainer) : null;
    if (near && candidates.includes(near)) return [near];
    return candidates.length > 0 ? [candidates[0]] : [];
  }
  return candidates.filter((block) => {
    if (!range.intersectsNode(block)) return false;
    const holds = (node: Node) => node === block || block.contains(node);
    const startsInside = holds(range.startContainer);
    const endsInside = holds(range.endContainer);
    const part = document.createRange();
    if (endsInside && !startsInside) {
      part.setStart(block, 0);
      part.setEnd(range.endContainer, range.endOffset);
      return part.toString() !== "";
    }
    if (startsInside && !endsInside) {
      part.setStart(range.startContainer, range.startOffset);
      part.setEnd(block, block.childNodes.length);
      return part.toString() !== "";
    }
    return true;
  });
}

export function setBlockSpacing(block: HTMLElement, property: string, px: number): void {
  if (!Number.isFinite(px)) return;
  const min = property === "text-indent" ? -120 : 0;
  block.style.setProperty(property, `${Math.min(240, Math.max(min, px))}px`);
}

export function styleLists(editor: HTMLElement, markerStyle: string): void {
  for (const list of Array.from(editor.querySelectorAll<HTMLElement>("ol, ul"))) {
    list.style.setProperty("padding-inline-start", "1.6em");
    list.style.setProperty("padding-inline-end", "0px");
    list.style.setProperty("margin-block", "0px");
    list.style.setProperty("list-style-position", "outside");
    if (!list.style.getPropertyValue("list-style-type")) {
      list.style.setProperty("list-style-type", list.tagName === "OL" ? markerStyle : "disc");
    }
  }
}

export function setBlockDirection(block: HTMLElement, dir: string, frameDir: string): void {
  if (dir === frameDir) block.removeAttribute("dir");
  else block.setAttribute("dir", dir);
}

export function caretDirectionIn(element: Node, editor: HTMLElement): "ltr" | "rtl" {
  for (let at: Node | null = element; at; at = at.parentNode) {
    if (at.nodeType === Node.ELEMENT_NODE && (at as Element).hasAttribute("dir")) {
      if (at !== editor && !editor.contains(at)) break;
      return (at as Element).getAttribute("dir") === "ltr" ? "ltr" : "rtl";
    }
    if (at === editor) break;
  }
  return editor.getAttribute("dir") === "ltr" ? "ltr" : "rtl";
}

function offsetInParent(node: Node): number {
  return Array.prototype.indexOf.call(node.parentNode?.childNodes ?? [], node);
}

export function blockAtCaret(editor: HTMLElement, range: Range): HTMLElement | null {
  if (!editor.contains(range.startContainer)) return null;
  const near = nearestBlock(editor, range.startContainer);
  if (near) return near;
  const structured = Array.from(editor.children).some(
    (child) => isBlock(child) || ["OL", "UL", "TABLE"].includes(child.tagName),
  );
  if (structured) return null;
  // Loose text straight in the editor: gather it into one paragraph, keeping the caret.
  const { startContainer, startOffset } = range;
  const caretNode = startContainer === editor ? editor.childNodes[startOffset] ?? null : startContainer;
  const caretAtEnd = startContainer === editor && startOffset >= editor.childNodes.length;
  const block = document.createElement("div");
  while (editor.firstChild) block.appendChild(editor.firstChild);
  editor.appendChild(block);
  const selection = document.getSelection();
  const caret = document.createRange();
  if (caretAtEnd || !caretNode) caret.setStart(block, block.childNodes.length);
  else if (startContainer === editor) caret.setStart(block, offsetInParent(caretNode));
  else caret.setStart(startContainer, startOffset);
  caret.collapse(true);
  selection?.removeAllRanges();
  selection?.addRange(caret);
  return block;
}

function isLooseChild(node: Node): boolean {
  return !(isBlock(node) || (node.nodeType === Node.ELEMENT_NODE && ["OL", "UL", "TABLE"].includes((node as Element).tagName)));
}

/** Where a range boundary lies, kept by node so that it survives moving that node. */
interface Boundary {
  node: Node;
  offset: number;
  /** For a boundary on the editor itself: the child it stands before (null at the end). */
  before: Node | null;
}

function boundaryOf(editor: HTMLElement, node: Node, offset: number): Boundary {
  return { node, offset, before: node === editor ? (editor.childNodes[offset] ?? null) : null };
}

function placeBoundary(editor: HTMLElement, boundary: Boundary, set: (node: Node, offset: number) => void): void {
  if (boundary.node !== editor) return set(boundary.node, boundary.offset);
  const before = boundary.before;
  if (!before) return set(editor, editor.childNodes.length);
  const parent = before.parentNode!;
  set(parent, offsetInParent(before));
}

/**
 * Loose text straight in the editor beside its paragraphs (the first typed line stays loose:
 * "abc", Enter, "def" gives abc<div>def</div>) is gathered into a paragraph of its own where
 * the range touches it, so that paragraph commands act on the line the caret is in. The
 * selection is kept.
 */
export function gatherLooseRuns(editor: HTMLElement, range: Range): void {
  if (!editor.contains(range.startContainer) && range.startContainer !== editor) return;
  const children = Array.from(editor.childNodes);
  if (!children.some((child) => !isLooseChild(child))) return; // all loose: blockAtCaret's case
  const runs: Node[][] = [];
  let run: Node[] = [];
  for (const child of children) {
    if (isLooseChild(child)) run.push(child);
    else if (run.length > 0) {
      runs.push(run);
      run = [];
    }
  }
  if (run.length > 0) runs.push(run);
  const touched = runs.filter((nodes) => {
    if (!nodes.some((node) => node.nodeType !== Node.TEXT_NODE || (node.textContent ?? "").trim() !== "" || range.collapsed)) {
      return false;
    }
    const whole = document.createRange();
    whole.setStartBefore(nodes[0]);
    whole.setEndAfter(nodes[nodes.length - 1]);
    if (range.collapsed) {
      return whole.comparePoint(range.startContainer, range.startOffset) === 0;
    }
    return whole.compareBoundaryPoints(Range.END_TO_START, range) < 0 && whole.compareBoundaryPoints(Range.START_TO_END, range) > 0;
  });
  if (touched.length === 0) return;
  const start = boundaryOf(editor, range.startContainer, range.startOffset);
  const end = boundaryOf(editor, range.endContainer, range.endOffset);
  for (const nodes of touched) {
    const block = document.createElement("div");
    editor.insertBefore(block, nodes[0]);
    for (const node of nodes) block.appendChild(node);
    // A caret right after the run, on the editor, belongs at the end of the new paragraph.
    for (const boundary of [start, end]) {
      if (boundary.node === editor && boundary.before === block.nextSibling && boundary.before !== null && range.collapsed) {
        boundary.node = block;
        boundary.offset = block.childNodes.length;
      }
    }
  }
  const kept = document.createRange();
  placeBoundary(editor, start, (node, offset) => kept.setStart(node, offset));
  placeBoundary(editor, end, (node, offset) => kept.setEnd(node, offset));
  range.setStart(kept.startContainer, kept.startOffset);
  range.setEnd(kept.endContainer, kept.endOffset);
  const selection = document.getSelection();
  selection?.removeAllRanges();
  selection?.addRange(range);
}

export function hasNoLetters(block: Node): boolean {
  return !/\p{L}/u.test(block.textContent ?? "");
}
