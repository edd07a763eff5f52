// Pasting several lines into a misra: they become shers of the poem at the caret.
import { poemRowsHtml, splitStanzas } from "./build";
import { caretToEnd, htmlToNodes } from "./dom";
import { findMisra, misraAttr } from "./markup";
import { isEmptySher, rowIndex, sherRows } from "./rows";

export function pasteIntoPoem(editor: HTMLElement, lines: readonly string[]): boolean {
  const selection = editor.ownerDocument.getSelection();
  if (!selection || !selection.rangeCount) return false;
  const row = findMisra(editor, selection.getRangeAt(0).startContainer);
  if (!row) return false;
  const stanzas = splitStanzas(lines);
  if (!stanzas.length) return true;
  const newRows = htmlToNodes(editor.ownerDocument, poemRowsHtml(stanzas)) as HTMLElement[];
  const { rows, index } = rowIndex(row);
  const sher = sherRows(rows, index);
  const last = sher[sher.length - 1];
  if (isEmptySher(sher) && sher.length === 2) {
    if (last.getAttribute(misraAttr) === "end") newRows[newRows.length - 1].setAttribute(misraAttr, "end");
    sher[0].before(...newRows);
    sher.forEach((r) => r.remove());
  } else {
    last.after(...newRows);
  }
  caretToEnd(newRows[newRows.length - 1]);
  return true;
}
