// Poem operations behind the Format ▸ Poetry commands; they work on live editor elements.
import { buildPoemHtml, emptyLineHtml, splitStanzas } from "./build";
import { renderedText } from "../../editor/renderedText";
import { caretToEnd, caretToStart, htmlToNodes } from "./dom";
import {
  findPoemBlock,
  getMisraRows,
  hasVisibleText,
  isMisraRow,
  isPoemBlock,
  misraAttr,
  ornamentAttr,
  poemAttr,
  poemSplitAttr,
  secondMisraOf,
  type PoemLayout,
  type PoemOrnamentId,
} from "./markup";

export const alreadyInPoemMessage = "The cursor is already in a poem.";
export const selectLinesMessage =
  "Select the lines of the poem first — ordinary lines of text, not a list, a table or a poem that is already made — then choose Make Couplets.";

/** Without visible text a row holds one line break; otherwise a trailing break goes and text nodes merge. */
export function tidyMisra(row: HTMLElement): void {
  if (!hasVisibleText(row)) {
    row.replaceChildren(row.ownerDocument.createElement("br"));
    return;
  }
  if (row.lastChild?.nodeName === "BR") row.lastChild.remove();
  row.normalize();
}

function isPlainParent(editor: Element, parent: Element | null): boolean {
  if (!parent) return false;
  if (parent === editor) return true;
  if (parent.tagName !== "DIV" || isPoemBlock(parent) || isMisraRow(parent)) return false;
  return !parent.closest("li, td, th, table, ol, ul");
}

export function makeCouplets(editor: HTMLElement, blocks: readonly HTMLElement[], layout: PoemLayout = "stacked"): string | null {
  const selection = editor.ownerDocument.getSelection();
  const start = selection && selection.rangeCount ? selection.getRangeAt(0).startContainer : null;
  if (findPoemBlock(editor, start)) return alreadyInPoemMessage;
  const parent = blocks[0]?.parentElement ?? null;
  if (!blocks.length || blocks.some((b) => b.parentElement !== parent) || !isPlainParent(editor, parent)) {
    return selectLinesMessage;
  }
  const lines = blocks
    .filter((b) => hasVisibleText(b) || b.querySelector("br, img"))
    .map((b) => renderedText(b).replace(/[\r\n]+/g, " "));
  const stanzas = splitStanzas(lines);
  const [poem] = htmlToNodes(editor.ownerDocument, buildPoemHtml(stanzas, layout)) as HTMLElement[];
  parent!.insertBefore(poem, blocks[0]);
  blocks.forEach((b) => b.remove());
  if (!poem.nextSibling) poem.after(...htmlToNodes(editor.ownerDocument, emptyLineHtml));
  const rows = getMisraRows(poem);
  if (stanzas.length) caretToEnd(rows[rows.length - 1]);
  else caretToStart(rows[0]);
  return null;
}

export function unmakePoem(poem: HTMLElement): void {
  const doc = poem.ownerDocument;
  const lines: Node[] = [];
  for (const row of getMisraRows(poem)) {
    const line = doc.createElement("div");
    line.style.textAlign = "center";
    line.append(...Array.from(row.childNodes));
    if (!line.firstChild) line.append(doc.createElement("br"));
    lines.push(line);
    if (row.getAttribute(misraAttr) === "end") lines.push(...htmlToNodes(doc, emptyLineHtml));
  }
  if (!lines.length) lines.push(...htmlToNodes(doc, emptyLineHtml));
  poem.replaceWith(...lines);
  caretToStart(lines[0] as Element);
}

export function setPoemLayoutAttr(poem: HTMLElement, layout: PoemLayout): void {
  poem.setAttribute(poemAttr, layout);
}

export function setPoemOrnament(poem: HTMLElement, ornament: PoemOrnamentId): void {
  if (ornament === "none") poem.removeAttribute(ornamentAttr);
  else poem.setAttribute(ornamentAttr, ornament);
}

export function setPoemWidthAttr(poem: HTMLElement, width: number | null): void {
  poem.removeAttribute(poemSplitAttr);
  poem.style.width = width === null ? "" : `${Math.round(width)}px`;
  if (!poem.getAttribute("style")) poem.removeAttribute("style");
}

export function toggleStanzaEnd(row: HTMLElement): void {
  const second = secondMisraOf(row);
  second.setAttribute(misraAttr, second.getAttribute(misraAttr) === "end" ? "" : "end");
}
