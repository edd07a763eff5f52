// DOM helpers shared by the poem editing operations: caret placement, parsing, rendered text.

export function setCaret(node: Node, offset: number): void {
  const selection = node.ownerDocument?.getSelection();
  if (!selection) return;
  const range = node.ownerDocument!.createRange();
  range.setStart(node, offset);
  range.collapse(true);
  selection.removeAllRanges();
  selection.addRange(range);
}

function lastTextNode(el: Node): Text | null {
  for (let child = el.lastChild; child; child = child.previousSibling) {
    if (child.nodeType === 3) return child as Text;
    const inner = lastTextNode(child);
    if (inner) return inner;
  }
  return null;
}

export function caretToEnd(el: Element): void {
  const text = lastTextNode(el);
  if (text) setCaret(text, text.length);
  else setCaret(el, el.lastChild?.nodeName === "BR" ? el.childNodes.length - 1 : el.childNodes.length);
}

export function caretToStart(el: Element): void {
  setCaret(el, 0);
}

/** Whether nothing but white space lies between the start of el and the point. */
export function isAtStartOf(el: Element, node: Node, offset: number): boolean {
  const range = el.ownerDocument.createRange();
  range.setStart(el, 0);
  range.setEnd(node, offset);
  return range.toString() === "";
}

export function htmlToNodes(doc: Document, html: string): Node[] {
  const template = doc.createElement("template");
  template.innerHTML = html;
  return Array.from(template.content.childNodes);
}
