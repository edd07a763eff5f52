// Tables, paragraph spacing and text effects in the built Web edition, in Chromium, through the menus.
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startWebEdition, type WebEdition } from "../support/browser";
import { choose, mainEditor, mainFrame, openDocumentFile } from "../support/menus";

let web: WebEdition;
beforeAll(async () => {
  web = await startWebEdition();
});
afterAll(async () => {
  await web?.close();
});

const urdu = "یہ ایک اردو جملہ ہے";

/** Puts a collapsed caret (or a selection) in the main editor at text nodes reached by child indexes. */
async function select(page: Page, start: [number[], number], end: [number[], number] = start): Promise<void> {
  await page.locator(mainEditor).click();
  await page.evaluate(
    ([selector, from, to]) => {
      const editor = document.querySelector<HTMLElement>(selector)!;
      const reach = (path: number[]) => path.reduce<Node>((node, i) => node.childNodes[i], editor);
      editor.focus();
      const range = document.createRange();
      range.setStart(reach(from[0]), from[1]);
      range.setEnd(reach(to[0]), to[1]);
      getSelection()!.removeAllRanges();
      getSelection()!.addRange(range);
    },
    [mainEditor, start, end] as const,
  );
  await page.waitForTimeout(50); // the selection is tracked on selectionchange
}

const editorHtml = (page: Page) => page.locator(mainEditor).innerHTML();

describe("tables", () => {
  it("Insert Table puts a 3 × 3 grid into an Urdu paragraph, first column on the right, with an empty line after it, keeping selected text", async () => {
    const page = await web.newPage();
    await openDocumentFile(page, [mainFrame({ html: `<div>${urdu}</div>`, text: urdu })]);
    await select(page, [[0, 0], 0], [[0, 0], urdu.length]);
    await choose(page, "Insert", "Table…");
    const dialog = page.getByTestId("table-dialog");
    await dialog.getByText("Columns follow the text direction. Click a cell to type in it.").waitFor();
    expect(await dialog.locator("h2").innerText()).toBe("Insert Table");
    const insert = dialog.getByRole("button", { name: "Insert" });
    // [rows, columns, Insert enabled]
    for (const [rows, columns, enabled] of [["21", "3", false], ["3", "0", false], ["2.5", "3", false], ["", "3", false], ["3", "3", true]] as const) {
      await dialog.getByLabel("Rows").fill(rows);
      await dialog.getByLabel("Columns").fill(columns);
      expect([rows, columns, await insert.isEnabled()]).toEqual([rows, columns, enabled]);
    }
    await insert.click();
    await page.locator(`${mainEditor} table[data-varqel-table="true"]`).waitFor();
    expect(await dialog.count()).toBe(0);
    const layout = await page.locator(mainEditor).evaluate((editor) => {
      const cells = Array.from(editor.querySelectorAll("tr:first-child > td")).map((td) => td.getBoundingClientRect());
      return {
        cells: editor.querySelectorAll("td").length,
        afterTable: editor.querySelector("table")!.nextElementSibling?.outerHTML,
        firstRight: cells[0].left > cells[1].left && cells[1].left > cells[2].left,
        text: editor.textContent,
        tableStyle: editor.querySelector("table")!.getAttribute("style"),
        cellBorder: getComputedStyle(editor.querySelector("td")!).borderTopStyle,
      };
    });
    expect(layout).toEqual({
      cells: 9, afterTable: "<div><br></div>", firstRight: true, text: urdu,
      tableStyle: "width:100%;border-collapse:collapse;table-layout:fixed", cellBorder: "solid",
    });
    await page.close();
  });

  it("with the caret in a cell offers the five table actions; each is one undo step", async () => {
    const page = await web.newPage();
    await openDocumentFile(page, [mainFrame({ html: "<div>abc</div>" })]);
    await select(page, [[0, 0], 3]);
    await choose(page, "Insert", "Table…");
    await page.getByTestId("table-dialog").getByRole("button", { name: "Insert" }).click();
    await page.locator(`${mainEditor} table`).waitFor();
    const grid = () =>
      page.locator(mainEditor).evaluate((editor) => Array.from(editor.querySelectorAll("tr")).map((tr) => tr.children.length));
    const act = async (label: string) => {
      await select(page, [[1, 0, 0, 0, 0], 0]); // the first cell's paragraph
      await choose(page, "Insert", "Table…");
      const dialog = page.getByTestId("table-dialog");
      expect(await dialog.locator("h2").innerText()).toBe("Table");
      expect(await dialog.locator(".table-actions button").allInnerTexts()).toEqual(["Add row", "Add column", "Delete row", "Delete column", "Delete table"]);
      await dialog.getByRole("button", { name: label, exact: true }).click();
      await dialog.waitFor({ state: "detached" });
    };
    await act("Add row");
    await expect.poll(grid).toEqual([3, 3, 3, 3]);
    await act("Add column");
    await expect.poll(grid).toEqual([4, 4, 4, 4]);
    await act("Delete column");
    await act("Delete row");
    await expect.poll(grid).toEqual([3, 3, 3]);
    await choose(page, "Edit", "Undo");
    await expect.poll(grid).toEqual([3, 3, 3, 3]);
    await act("Delete table");
    await expect.poll(() => page.locator(`${mainEditor} table`).count()).toBe(0);
    expect(await editorHtml(page)).toBe("<div>abc</div><div><br></div>");
    await page.close();
  });
});

describe("paragraph spacing", () => {
  it("writes the four values clamped to the selected paragraphs and reads them back", async () => {
    const page = await web.newPage();
    await openDocumentFile(page, [mainFrame({ html: "<div>one</div><div>two</div><div>three</div>", text: "one\ntwo\nthree" })]);
    await select(page, [[0, 0], 1], [[1, 0], 2]);
    await choose(page, "Format", "Paragraph", "Paragraph Spacing…");
    const dialog = page.getByTestId("spacing-dialog");
    expect(await dialog.locator("input").evaluateAll((inputs) => inputs.map((i) => [i.id, (i as HTMLInputElement).value]))).toEqual([
      ["sp-before", "0"], ["sp-after", "0"], ["sp-indent", "0"], ["sp-first", "0"],
    ]);
    await dialog.getByLabel("Space before").fill("500");
    await dialog.getByLabel("Space after").fill("");
    await dialog.getByLabel("Start indent").fill("12");
    await dialog.getByLabel("First line").fill("-200");
    await dialog.getByRole("button", { name: "OK" }).click();
    const spaced = "margin-block: 240px 0px; margin-inline-start: 12px; text-indent: -120px;";
    await expect.poll(() => editorHtml(page)).toBe(`<div style="${spaced}">one</div><div style="${spaced}">two</div><div>three</div>`);
    await select(page, [[1, 0], 1]);
    await choose(page, "Format", "Paragraph", "Paragraph Spacing…");
    expect(await dialog.locator("input").evaluateAll((inputs) => inputs.map((i) => (i as HTMLInputElement).value))).toEqual(["240", "0", "12", "-120"]);
    await dialog.getByRole("button", { name: "Cancel" }).click();
    await choose(page, "Edit", "Undo");
    await expect.poll(() => editorHtml(page)).toBe("<div>one</div><div>two</div><div>three</div>");
    await page.close();
  });
});

describe("text effects", () => {
  const fxRuns = (page: Page) =>
    page.locator(mainEditor).evaluate((editor) =>
      Array.from(editor.children).map((block) =>
        Array.from(block.childNodes).map((node) => [node.textContent, (node as Element).getAttribute?.("data-varqel-fx") ?? null]),
      ),
    );

  it("OK with nothing selected gives every paragraph, the typed first line too, its own outline span drawn under the fill", async () => {
    const page = await web.newPage();
    await openDocumentFile(page, [mainFrame({ html: "ایک<div>دو</div>", text: "ایک\nدو" })]);
    await select(page, [[1, 0], 1]);
    await choose(page, "Format", "Text Effects…");
    const dialog = page.getByTestId("text-effects-dialog");
    await dialog.getByText("Nothing is selected, so the effect goes on the whole text box.", { exact: false }).waitFor();
    expect(await dialog.getByTestId("effect-preview").innerText()).toBe("ورقیل");
    await dialog.getByRole("button", { name: /Outline$/ }).click();
    expect(await dialog.getByRole("group", { name: "Outline" }).getByRole("button", { pressed: true }).innerText()).toBe("Medium");
    await dialog.getByRole("button", { name: "OK" }).click();
    const outline = JSON.stringify({ outline: { width: 0.06, color: "#2f6fd6" } });
    await expect.poll(() => fxRuns(page)).toEqual([[["ایک", outline]], [["دو", outline]]]);
    const drawn = await page.locator(`${mainEditor} [data-varqel-fx]`).first().evaluate((span) => {
      const style = getComputedStyle(span);
      return [style.webkitTextStrokeWidth, style.webkitTextStrokeColor, style.paintOrder, parseFloat(style.fontSize)];
    });
    expect(drawn[1]).toBe("rgb(47, 111, 214)");
    expect(drawn[2]).toMatch(/^stroke( fill)?$/); // "stroke fill" computes to its short form
    expect(parseFloat(drawn[0] as string)).toBeCloseTo(0.12 * (drawn[3] as number), 1);
    await page.close();
  });

  it("inside an effect splits it in three, reopening shows the effect there, and Remove Effects leaves the ends", async () => {
    const page = await web.newPage();
    const glow = { glow: { size: 0.16, color: "#d4a017" } };
    const glowCss = "text-shadow: 0 0 0.08em #d4a017, 0 0 0.16em #d4a017, 0 0 0.288em rgba(212, 160, 23, 0.6)";
    const html = `<div><span data-varqel-fx='${JSON.stringify(glow)}' style="${glowCss}">ابجدهو</span></div>`;
    await openDocumentFile(page, [mainFrame({ html, text: "ابجدهو" })]);
    await select(page, [[0, 0, 0], 2], [[0, 0, 0], 4]);
    await choose(page, "Format", "Text Effects…");
    const dialog = page.getByTestId("text-effects-dialog");
    expect(await dialog.getByTestId("effect-preview").innerText()).toBe("جد");
    expect(await dialog.getByRole("button", { name: /Gold glow$/ }).getAttribute("aria-pressed")).toBe("true");
    await dialog.getByRole("group", { name: "Glow" }).getByRole("button", { name: "None" }).click();
    await dialog.getByRole("group", { name: "Shadow" }).getByRole("button", { name: "Hard" }).click();
    await dialog.getByRole("radiogroup", { name: "Shadow colour" }).getByTitle("#c00000").click();
    await dialog.getByRole("button", { name: "OK" }).click();
    const hard = JSON.stringify({ shadow: { x: 0.05, y: 0.05, blur: 0, color: "#c00000" } });
    await expect.poll(() => fxRuns(page)).toEqual([[["اب", JSON.stringify(glow)], ["جد", hard], ["هو", JSON.stringify(glow)]]]);
    expect(await page.evaluate(() => getSelection()!.toString())).toBe("جد");
    await page.waitForTimeout(50);
    await choose(page, "Format", "Text Effects…");
    expect(await dialog.getByRole("group", { name: "Shadow" }).getByRole("button", { pressed: true }).innerText()).toBe("Hard");
    await dialog.getByRole("button", { name: "Remove Effects" }).click();
    await expect.poll(() => fxRuns(page)).toEqual([[["اب", JSON.stringify(glow)], ["جد", null], ["هو", JSON.stringify(glow)]]]);
    await choose(page, "Edit", "Undo");
    await expect.poll(() => fxRuns(page)).toEqual([[["اب", JSON.stringify(glow)], ["جد", hard], ["هو", JSON.stringify(glow)]]]);
    await page.close();
  });
});
