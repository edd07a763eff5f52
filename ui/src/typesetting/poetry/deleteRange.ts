// Deleting a selection inside one poem: whole shers go, partly selected rows lose only text.
import { emptyLineHtml } from "./build";
import { caretToEnd, caretToStart, htmlToNodes, setCaret } from "./dom";
import { tidyMisra } from "./editing";
import { findPoemBlock, getMisraRows, hasVisibleText } from "./markup";

function textBetween(doc: Document, startNode: Node, startOffset: number, endNode: Node, endOffset: number): string {
  const r = doc.createRange();
  r.setStart(startNode, startOffset);
  r.setEnd(endNode, endOffset);
  return r.toString();
}

/** The part of range inside row, or null when they do not meet. */
function partIn(range: Range, row: HTMLElement): Range | null {
  if (!range.intersectsNode(row)) return null;
  const doc = row.ownerDocument;
  const part = doc.createRange();
  part.selectNodeContents(row);
  if (range.compareBoundaryPoints(Range.START_TO_START, part) > 0) part.setStart(range.startContainer, range.startOffset);
  if (range.compareBoundaryPoints(Range.END_TO_END, part) < 0) part.setEnd(range.endContainer, range.endOffset);
  return part;
}

function isFullySelected(part: Range | null, row: HTMLElement): boolean {
  if (!part) return false;
  const doc = row.ownerDocument;
  const before = textBetween(doc, row, 0, part.startContainer, part.startOffset);
  const after = textBetween(doc, part.endContainer, part.endOffset, row, row.childNodes.length);
  return before === "" && after === "";
}

export function deletePoemRange(editor: HTMLElement, range: Range): boolean {
  const poem = findPoemBlock(editor, range.startContainer);
  if (!poem || findPoemBlock(editor, range.endContainer) !== poem) return false;
  const rows = getMisraRows(poem);
  const parts = rows.map((row) => partIn(range, row));
  const startRow = rows.find((row) => row.contains(range.startContainer) || row === range.startContainer) ?? null;
  const removed = new Set<HTMLElement>();
  for (let i = 0; i < rows.length; i += 2) {
    const sher = [i, i + 1].filter((j) => j < rows.length);
    if (sher.every((j) => isFullySelected(parts[j], rows[j]))) sher.forEach((j) => removed.add(rows[j]));
  }
  let caret: Range | null = null;
  for (const [i, row] of rows.entries()) {
    const part = parts[i];
    if (removed.has(row) || !part) continue;
    part.deleteContents();
    if (row === startRow) caret = part;
  }
  removed.forEach((row) => row.remove());
  const left = getMisraRows(poem);
  left.forEach((row) => !hasVisibleText(row) && tidyMisra(row));
  if (!left.length) {
    const [line] = htmlToNodes(editor.ownerDocument, emptyLineHtml) as HTMLElement[];
    poem.replaceWith(line);
    caretToStart(line);
  } else if (caret && startRow && left.includes(startRow)) {
    if (startRow.contains(caret.startContainer)) setCaret(caret.startContainer, caret.startOffset);
    else caretToStart(startRow);
  } else {
    caretToEnd(left[0]);
  }
  return true;
}
