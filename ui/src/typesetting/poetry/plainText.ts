// Plain-text image of frame markup: one line per top-level block, one per poem row.
import { getMisraRows, isElement, isPoemBlock } from "./markup";

function flatText(node: Node): string {
  if (node.nodeType === 3) return node.nodeValue ?? "";
  if (isElement(node) && node.tagName === "BR") return " ";
  let text = "";
  node.childNodes.forEach((child) => (text += flatText(child)));
  return text;
}

function lineOf(nodes: readonly Node[]): string {
  return nodes.map(flatText).join("").replace(/\s+/g, " ").trim();
}

/**
 * The editor keeps a frame's first typed line as bare text before any block, so each run of
 * loose top-level nodes (text, inline elements) counts as one line of its own.
 */
export function htmlToPlainText(html: string): string {
  const host = document.createElement("template");
  host.innerHTML = html;
  const lines: string[] = [];
  let loose: Node[] = [];
  const flushLoose = () => {
    const meaningful = loose.some((n) => isElement(n) || /\S/.test(n.nodeValue ?? ""));
    if (meaningful) lines.push(lineOf(loose));
    loose = [];
  };
  host.content.childNodes.forEach((node) => {
    if (!isElement(node) || isInline(node)) {
      if (node.nodeType === 1 || node.nodeType === 3) loose.push(node);
      return;
    }
    flushLoose();
    if (isPoemBlock(node)) getMisraRows(node).forEach((row) => lines.push(lineOf([row])));
    else lines.push(lineOf([node]));
  });
  flushLoose();
  return lines.join("\n");
}

const inlineTags = new Set([
  "A", "ABBR", "B", "BDI", "BDO", "BR", "CODE", "EM", "FONT", "I", "IMG", "MARK", "Q", "S", "SMALL",
  "SPAN", "STRIKE", "STRONG", "SUB", "SUP", "U",
]);

function isInline(el: Element): boolean {
  return inlineTags.has(el.tagName);
}
