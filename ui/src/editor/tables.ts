// Simple tables inside a text frame's markup: the grid Insert ▸ Table puts at the caret and the
// row and column changes made with the caret in a cell. Columns follow the paragraph's direction,
// so in Urdu the first column is on the right.
import { withFrameEdit } from "./frameEdit";
import { elementOf } from "./selection";

export const maxTableRows = 20;
export const maxTableColumns = 10;
export const tableSizeMessage = "Choose 1–20 rows and 1–10 columns.";

const tableStyle = "width:100%;border-collapse:collapse;table-layout:fixed";
const cellStyle = "border:1px solid #a89c8f;padding:8px;vertical-align:top";
const emptyParagraph = "<div><br></div>";

export type TableOperation = "row" | "column" | "remove-row" | "remove-column" | "remove-table";

export function isTableSize(rows: number, columns: number): boolean {
  const within = (value: number, max: number) => Number.isInteger(value) && value >= 1 && value <= max;
  return within(rows, maxTableRows) && within(columns, maxTableColumns);
}

/** The table's markup followed by an empty paragraph, so that the caret can be put below it. */
export function buildTableHtml(rows: number, columns: number): string {
  if (!isTableSize(rows, columns)) throw new Error(tableSizeMessage);
  const cell = `<td style="${cellStyle}">${emptyParagraph}</td>`;
  const row = `<tr>${cell.repeat(columns)}</tr>`;
  return `<table data-varqel-table="true" style="${tableStyle}"><tbody>${row.repeat(rows)}</tbody></table>${emptyParagraph}`;
}

function liveRange(): Range | null {
  const selection = document.getSelection();
  return selection && selection.rangeCount > 0 ? selection.getRangeAt(0) : null;
}

/** Inserts a new table at the caret; tables do not nest, so nothing happens inside one. */
export function insertTableHtml(rows: number, columns: number): boolean {
  const markup = buildTableHtml(rows, columns);
  let inserted = false;
  withFrameEdit((editor) => {
    const selection = document.getSelection();
    const anchor = selection?.anchorNode;
    const table = anchor && elementOf(anchor)?.closest("table");
    if (!selection || (table && editor.contains(table))) return;
    // The table goes in after selected text rather than in its place.
    selection.collapseToEnd();
    const older = new Set(editor.querySelectorAll("table"));
    inserted = document.execCommand("insertHTML", false, markup);
    // WebKit rewrites inserted styles, dropping the ones it takes for defaults (the collapsed
    // borders, the cells' solid lines): the new table gets its own styles back.
    for (const added of Array.from(editor.querySelectorAll("table")).filter((each) => !older.has(each))) {
      added.setAttribute("style", tableStyle);
      for (const cell of Array.from(added.querySelectorAll("td"))) cell.setAttribute("style", cellStyle);
    }
  });
  return inserted;
}

function emptyCellLike(cell: Element): Element {
  const copy = cell.cloneNode(false) as Element;
  copy.innerHTML = emptyParagraph;
  return copy;
}

function cellsOf(row: Element): Element[] {
  return Array.from(row.children).filter((child) => child.tagName === "TD" || child.tagName === "TH");
}

/** The cell at a column index of a row, or the row's last cell when it is shorter. */
function cellNear(row: Element | undefined, index: number): Element | null {
  const cells = row ? cellsOf(row) : [];
  return cells[Math.min(index, cells.length - 1)] ?? null;
}

/**
 * Changes the table that holds the cell. When the cell itself goes with a row or column while the
 * table stays, gives the nearest cell left (the next one, else the one before) for the caret.
 */
export function editTable(cell: Element, operation: TableOperation): Element | null {
  const row = cell.closest("tr");
  const table = row?.closest("table");
  if (!row || !table) return null;
  const rows = Array.from(table.querySelectorAll("tr")).filter((tr) => tr.closest("table") === table);
  const index = cellsOf(row).indexOf(cell);
  switch (operation) {
    case "remove-table":
      table.remove();
      return null;
    case "row": {
      if (rows.length >= maxTableRows) return null;
      const copy = row.cloneNode(true) as Element;
      for (const copied of cellsOf(copy)) copied.innerHTML = emptyParagraph;
      row.after(copy);
      return null;
    }
    case "column":
      if (cellsOf(row).length >= maxTableColumns) return null;
      for (const each of rows) {
        const same = cellsOf(each)[index];
        same?.after(emptyCellLike(same));
      }
      return null;
    case "remove-row": {
      if (rows.length <= 1) {
        table.remove();
        return null;
      }
      const at = rows.indexOf(row);
      row.remove();
      return cellNear(rows[at + 1] ?? rows[at - 1], index);
    }
    case "remove-column":
      if (cellsOf(row).length <= 1) {
        table.remove();
        return null;
      }
      for (const each of rows) cellsOf(each)[index]?.remove();
      return cellNear(row, index);
  }
}

function putCaretIn(cell: Element): void {
  const firstText = document.createTreeWalker(cell, NodeFilter.SHOW_TEXT).nextNode();
  let holder: Node = cell;
  while (holder.firstChild && holder.firstChild.nodeType === Node.ELEMENT_NODE && holder.firstChild.nodeName !== "BR") {
    holder = holder.firstChild;
  }
  const caret = document.createRange();
  caret.setStart(firstText ?? holder, 0);
  caret.collapse(true);
  const selection = document.getSelection();
  selection?.removeAllRanges();
  selection?.addRange(caret);
}

/** Changes the table the caret is in, as one undo step; nothing outside a cell. */
export function editTableCell(operation: TableOperation): boolean {
  let changed = false;
  withFrameEdit((editor) => {
    const start = liveRange()?.startContainer;
    const cell = start && elementOf(start)?.closest("td, th");
    if (!cell || !editor.contains(cell)) return;
    const caretCell = editTable(cell, operation);
    if (caretCell) putCaretIn(caretCell);
    changed = true;
  });
  return changed;
}
