// Trimming white space at the edges of a row's text.

function textNodes(el: Node): Text[] {
  const out: Text[] = [];
  const walker = el.ownerDocument!.createTreeWalker(el, 4 /* NodeFilter.SHOW_TEXT */);
  for (let n = walker.nextNode(); n; n = walker.nextNode()) out.push(n as Text);
  return out;
}

export function trimTrailingSpace(el: Node): void {
  const nodes = textNodes(el);
  for (let i = nodes.length - 1; i >= 0; i--) {
    const trimmed = (nodes[i].nodeValue ?? "").replace(/\s+$/, "");
    nodes[i].nodeValue = trimmed;
    if (trimmed !== "") return;
  }
}

export function trimLeadingSpace(el: Node): void {
  for (const node of textNodes(el)) {
    const trimmed = (node.nodeValue ?? "").replace(/^\s+/, "");
    node.nodeValue = trimmed;
    if (trimmed !== "") return;
  }
}
