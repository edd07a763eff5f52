import { describe, expect, it } from "vitest";
import { sanitizeFrameHtml } from "../documents/sanitize";
import { buildTableHtml, editTable, tableSizeMessage, type TableOperation } from "./tables";

const cell = '<td style="border:1px solid #a89c8f;padding:8px;vertical-align:top"><div><br></div></td>';

describe("table markup", () => {
  it("is a marked, fixed-layout grid of empty paragraphs followed by an empty paragraph", () => {
    expect(buildTableHtml(2, 3)).toBe(
      '<table data-varqel-table="true" style="width:100%;border-collapse:collapse;table-layout:fixed"><tbody>' +
        `<tr>${cell}${cell}${cell}</tr><tr>${cell}${cell}${cell}</tr></tbody></table><div><br></div>`,
    );
  });

  it.each([
    [0, 3],
    [21, 3],
    [3, 0],
    [3, 11],
    [2.5, 3],
    [Number.NaN, 3],
  ])("%s rows × %s columns is refused", (rows, columns) => {
    expect(() => buildTableHtml(rows, columns)).toThrow(tableSizeMessage);
  });

  it("keeps its marker, cells and styles through the markup cleaner", () => {
    const doc = new DOMParser().parseFromString(sanitizeFrameHtml(buildTableHtml(3, 3)), "text/html");
    expect(doc.querySelector("table")?.getAttribute("data-varqel-table")).toBe("true");
    expect(doc.querySelectorAll("td")).toHaveLength(9);
    expect(doc.querySelector<HTMLElement>("table")!.style.tableLayout).toBe("fixed");
    expect(doc.querySelector<HTMLElement>("td")!.style.verticalAlign).toBe("top");
  });
});

/** A table whose cells hold the given texts, placed in a page of its own. */
function tableOf(texts: string[][]): HTMLTableElement {
  document.body.innerHTML = `<div id="editor">${buildTableHtml(texts.length, texts[0].length)}</div>`;
  const table = document.querySelector("table")!;
  table.querySelectorAll("tr").forEach((row, r) => row.querySelectorAll("td").forEach((td, c) => (td.innerHTML = `<div>${texts[r][c]}</div>`)));
  return table;
}

const grid = () => Array.from(document.querySelectorAll("#editor tr")).map((row) => Array.from(row.children).map((td) => td.textContent));

describe("changing a table at a cell", () => {
  // The cell is the one holding "b"; an added cell is empty ("").
  it.each<[TableOperation, string[][] | null]>([
    ["row", [["a", "b"], ["", ""], ["c", "d"]]],
    ["column", [["a", "b", ""], ["c", "d", ""]]],
    ["remove-row", [["c", "d"]]],
    ["remove-column", [["a"], ["c"]]],
    ["remove-table", null],
  ])("%s", (operation, expected) => {
    const table = tableOf([["a", "b"], ["c", "d"]]);
    editTable(table.querySelectorAll("td")[1], operation);
    expect(document.querySelector("#editor table") ? grid() : null).toEqual(expected);
    if (expected) expect(document.querySelector("#editor > div")?.innerHTML).toBe("<br>");
  });

  // [operation, the cell's text, the text of the cell the caret moves to, or none]
  it.each<[TableOperation, string, string | null]>([
    ["remove-row", "e", "h"],
    ["remove-row", "h", "e"],
    ["remove-row", "c", "f"],
    ["remove-column", "e", "f"],
    ["remove-column", "f", "e"],
    ["remove-column", "a", "b"],
    ["row", "e", null],
    ["column", "e", null],
    ["remove-table", "e", null],
  ])("%s at %s gives the nearest cell left for the caret", (operation, at, expected) => {
    const table = tableOf([["a", "b", "c"], ["d", "e", "f"], ["g", "h", "i"]]);
    const cell = Array.from(table.querySelectorAll("td")).find((td) => td.textContent === at)!;
    const near = editTable(cell, operation);
    expect(near?.textContent ?? null).toBe(expected);
    if (near) expect(table.contains(near)).toBe(true);
  });

  it("gives added cells the style of the cell they copy and an empty paragraph", () => {
    const table = tableOf([["a"]]);
    table.querySelector("td")!.setAttribute("style", "border:2px solid red");
    editTable(table.querySelector("td")!, "column");
    editTable(table.querySelector("td")!, "row");
    for (const td of Array.from(table.querySelectorAll("td")).slice(1)) {
      expect(td.getAttribute("style")).toBe("border:2px solid red");
      expect(td.innerHTML).toBe("<div><br></div>");
    }
  });

  it("adds no row past 20 and no column past 10 cells in the row", () => {
    const tall = tableOf(Array.from({ length: 20 }, () => ["x"]));
    editTable(tall.querySelector("td")!, "row");
    expect(grid()).toHaveLength(20);
    const wide = tableOf([Array.from({ length: 10 }, () => "x")]);
    editTable(wide.querySelector("td")!, "column");
    expect(grid()[0]).toHaveLength(10);
  });

  it("removes the whole table when its last row or last column goes", () => {
    for (const operation of ["remove-row", "remove-column"] as const) {
      const table = tableOf([["only"]]);
      editTable(table.querySelector("td")!, operation);
      expect(document.querySelector("#editor table")).toBeNull();
    }
  });

  it("adds and removes the column in rows that are shorter too, leaving rows without that cell alone", () => {
    const table = tableOf([["a", "b", "c"], ["d", "e", "f"]]);
    table.querySelectorAll("tr")[1].lastElementChild!.remove();
    table.querySelectorAll("tr")[1].lastElementChild!.remove();
    editTable(table.querySelectorAll("td")[2], "remove-column");
    expect(grid()).toEqual([["a", "b"], ["d"]]);
  });
});
