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

/** The text as the page renders it (jsdom has no innerText: blocks and line breaks become line feeds). */
export function renderedText(el: HTMLElement): string {
  if (typeof el.innerText === "string") return el.innerText;
  let text = "";
  const walk = (node: Node) => {
    node.childNodes.forEach((child) => {
      if (child.nodeType === 3) text += child.nodeValue ?? "";
      else if (child.nodeName === "BR") text += "\n";
      else if (child.nodeType === 1) {
        const block = /^(DIV|P|LI|H[1-6]|BLOCKQUOTE|TR)$/.test(child.nodeName);
        if (block && text !== "" && !text.endsWith("\n")) text += "\n";
        walk(child);
        if (block && !text.endsWith("\n")) text += "\n";
      }
    });
  };
  walk(el);
  return text;
}

export function htmlToNodes(doc: Document, html: string): Node[] {
  const template = doc.createElement("template");
  template.innerHTML = html;
  return Array.from(template.content.childNodes);
}
