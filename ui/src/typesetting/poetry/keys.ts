// Enter and Backspace inside misra rows.
import { emptyLineHtml } from "./build";
import { deletePoemRange } from "./deleteRange";
import { caretToEnd, caretToStart, htmlToNodes, isAtStartOf } from "./dom";
import { tidyMisra } from "./editing";
import { findMisra, getMisraRows, hasVisibleText, misraAttr } from "./markup";
import { isEmptySher, newRow, rowIndex, sherRows } from "./rows";
import { trimLeadingSpace, trimTrailingSpace } from "./textEdges";

type PoemKeyEvent = Pick<KeyboardEvent, "key" | "shiftKey" | "ctrlKey" | "metaKey" | "altKey" | "isComposing" | "preventDefault">;

export function handlePoemKey(editor: HTMLElement, event: PoemKeyEvent): boolean {
  if (event.key !== "Enter" && event.key !== "Backspace") return false;
  if (event.ctrlKey || event.metaKey || event.altKey || event.isComposing) return false;
  const selection = editor.ownerDocument.getSelection();
  if (!selection || !selection.rangeCount) return false;
  const range = selection.getRangeAt(0);
  if (!findMisra(editor, range.startContainer)) return false;
  if (!range.collapsed) {
    if (!deletePoemRange(editor, range)) return false;
    if (event.key === "Backspace") {
      event.preventDefault();
      return true;
    }
  }
  const live = selection.getRangeAt(0);
  const row = findMisra(editor, live.startContainer);
  if (!row) return event.key === "Backspace";
  if (event.key === "Enter") {
    event.preventDefault();
    enterInRow(row, live, event.shiftKey);
    return true;
  }
  if (!isAtStartOf(row, live.startContainer, live.startOffset)) return false;
  event.preventDefault();
  backspaceAtRowStart(row);
  return true;
}

function enterInRow(row: HTMLElement, caret: Range, shift: boolean): void {
  const doc = row.ownerDocument;
  const tail = doc.createRange();
  tail.setStart(caret.startContainer, caret.startOffset);
  tail.setEnd(row, row.childNodes.length);
  const moved = tail.extractContents();
  trimTrailingSpace(row);
  tidyMisra(row);
  const { rows, index } = rowIndex(row);
  let target: HTMLElement;
  if (index % 2 === 0) {
    target = rows[index + 1] ?? row.parentElement!.insertBefore(newRow(doc), row.nextSibling);
  } else {
    const first = newRow(doc);
    const second = newRow(doc);
    row.after(first, second);
    target = first;
    if (shift) row.setAttribute(misraAttr, "end");
    else if (row.getAttribute(misraAttr) === "end") {
      row.setAttribute(misraAttr, "");
      second.setAttribute(misraAttr, "end");
    }
  }
  if (hasVisibleText(moved)) {
    if (!hasVisibleText(target)) target.replaceChildren();
    else target.insertBefore(doc.createTextNode(" "), target.firstChild);
    target.insertBefore(moved, target.firstChild);
    trimLeadingSpace(target);
    tidyMisra(target);
  }
  caretToStart(target);
}

function backspaceAtRowStart(row: HTMLElement): void {
  const poem = row.parentElement!;
  const { rows, index } = rowIndex(row);
  const sher = sherRows(rows, index);
  if (index === 0) {
    if (rows.every((r) => !hasVisibleText(r))) {
      const [line] = htmlToNodes(row.ownerDocument, emptyLineHtml) as HTMLElement[];
      poem.replaceWith(line);
      caretToStart(line);
    } else if (isEmptySher(sher) && rows.length > 2) {
      sher.forEach((r) => r.remove());
      caretToStart(getMisraRows(poem)[0]);
    } else if (poem.previousElementSibling) {
      caretToEnd(poem.previousElementSibling);
    }
    return;
  }
  const before = rows[index - 1];
  if (index % 2 === 0 && isEmptySher(sher)) {
    const endedStanza = sher.some((r) => r.getAttribute(misraAttr) === "end");
    const after = rows.slice(index + sher.length);
    sher.forEach((r) => r.remove());
    if (endedStanza && after.length) before.setAttribute(misraAttr, "end");
  }
  caretToEnd(before);
}
