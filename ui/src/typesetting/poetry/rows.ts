// Row-level helpers: shers as pairs of rows.
import { misraRowHtml } from "./build";
import { htmlToNodes } from "./dom";
import { getMisraRows, hasVisibleText } from "./markup";

export function newRow(doc: Document, end = false): HTMLElement {
  return htmlToNodes(doc, misraRowHtml("", end))[0] as HTMLElement;
}

/** The rows of the sher that holds the row at index (one row when it has no partner). */
export function sherRows(rows: readonly HTMLElement[], index: number): HTMLElement[] {
  const first = index - (index % 2);
  return rows.slice(first, first + 2);
}

export function isEmptySher(rows: readonly HTMLElement[]): boolean {
  return rows.every((row) => !hasVisibleText(row));
}

export function rowIndex(row: HTMLElement): { rows: HTMLElement[]; index: number } {
  const rows = row.parentElement ? getMisraRows(row.parentElement) : [row];
  return { rows, index: rows.indexOf(row) };
}
