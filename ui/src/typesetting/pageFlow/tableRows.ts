// A table taller than a whole frame goes on from page to page between its rows: the piece on the
// next page is a copy of the table (same columns, same style) holding the rows that follow.
import { charCount } from "./blocks";

export function isTable(el: Element): boolean {
  return el.tagName === "TABLE";
}

/** The table's own rows in order (not those of a table nested in a cell). */
export function tableRows(table: Element): HTMLTableRowElement[] {
  return Array.from(table.querySelectorAll("tr")).filter((tr) => tr.closest("table") === table);
}

/** Appends the rows of `tail` to the last row group of `head`: the two pieces become one table again. */
export function joinTableRows(head: Element, tail: Element): void {
  const rows = tableRows(head);
  const group = rows.length ? rows[rows.length - 1].parentElement! : head;
  group.append(...tableRows(tail));
}

/** Two copies of the table: its first `count` rows, and the rest. */
export function cutTableRows(table: HTMLElement, count: number): [HTMLElement, HTMLElement] {
  const head = table.cloneNode(true) as HTMLElement;
  const tail = table.cloneNode(true) as HTMLElement;
  tableRows(head).slice(count).forEach((row) => row.remove());
  tableRows(tail).slice(0, count).forEach((row) => row.remove());
  return [head, tail];
}

/** Characters of the table's first `count` rows. */
export function rowsCharCount(table: Element, count: number): number {
  return tableRows(table).slice(0, count).reduce((sum, row) => sum + charCount(row), 0);
}
