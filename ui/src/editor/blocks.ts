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

export function hasNoLetters(block: Node): boolean {
  return !/\p{L}/u.test(block.textContent ?? "");
}
