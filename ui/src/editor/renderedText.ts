// The text of an element as the page renders it, lines separated by line feeds, the same in every
// engine: WebKit ends the rendered text of a frame editor with a line feed after its last paragraph,
// which Chromium does not, and which the markup does not hold.

function lastLeaf(node: Node): Node {
  let leaf = node;
  while (leaf.lastChild) leaf = leaf.lastChild;
  return leaf;
}

/** innerText where the engine has it; jsdom has none: blocks and line breaks become line feeds. */
function engineText(el: HTMLElement): string {
  if (typeof el.innerText === "string") return el.innerText;
  return blockLinesText(Array.from(el.childNodes));
}

/**
 * The text of nodes read from their markup alone, without laying them out: blocks and line
 * breaks become line feeds, as innerText makes them of plain paragraphs.
 */
export function blockLinesText(nodes: readonly Node[]): string {
  // Pieces joined once at the end, the last character kept aside: asking a long string built by
  // appending for its end would copy it whole each time.
  const parts: string[] = [];
  let last = "";
  const add = (piece: string) => {
    if (piece === "") return;
    parts.push(piece);
    last = piece[piece.length - 1];
  };
  const walk = (children: Iterable<Node>) => {
    for (const child of children) {
      if (child.nodeType === 3) add(child.nodeValue ?? "");
      else if (child.nodeName === "BR") add("\n");
      else if (child.nodeType === 1) {
        const block = /^(DIV|P|LI|H[1-6]|BLOCKQUOTE|TR)$/.test(child.nodeName);
        if (block && last !== "" && last !== "\n") add("\n");
        walk(child.childNodes);
        if (block && last !== "\n") add("\n");
      }
    }
  };
  walk(nodes);
  return parts.join("");
}

export function renderedText(el: HTMLElement): string {
  const text = engineText(el);
  const leaf = lastLeaf(el);
  // A line feed after text that does not end in one is the engine's, not a line of the content.
  const endsInText = leaf.nodeType === 3 && !(leaf.nodeValue ?? "").endsWith("\n");
  return endsInText && text.endsWith("\n") ? text.slice(0, -1) : text;
}
