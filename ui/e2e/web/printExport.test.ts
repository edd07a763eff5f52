// Printing and page pictures in the Web edition: File ▸ Print goes through Chromium's own
// printing with one sheet per page and no editing chrome; SVG and GIF pages download under the
// document's name.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startWebEdition, type WebEdition } from "../support/browser";

let web: WebEdition;
let page: Page;
let folder: string;

beforeAll(async () => {
  folder = mkdtempSync(join(tmpdir(), "varqel-web-print-"));
  web = await startWebEdition();
  // The print panel of a real print would wait for a person: it is recorded instead.
  page = await web.newPage(async (p) => {
    await p.addInitScript(() => {
      (window as any).printCalls = 0;
      window.print = () => {
        (window as any).printCalls++;
      };
    });
  });
  await page.waitForSelector("[data-testid=editor-shell] .text-frame-edit");
  await page.click(".text-frame-edit");
  await page.keyboard.insertText("سلام دنیا");
  await page.evaluate(() => (window as any).varqelCommands.run("insert.page"));
  await page.waitForFunction(() => document.querySelectorAll(".page-scroll > .page").length === 2);
});
afterAll(async () => {
  await web?.close();
  rmSync(folder, { recursive: true, force: true });
});

function run(command: string): Promise<void> {
  return page.evaluate((id) => (window as any).varqelCommands.run(id), command);
}

describe("File ▸ Print in the browser", () => {
  it("prints one sheet per page at the page's size, without the editor around it, and cleans up after", async () => {
    await run("file.print");
    await page.waitForFunction(() => (window as any).printCalls === 1);
    expect(await page.locator("#print-root > .print-sheet").count()).toBe(2);
    expect(await page.locator("#print-page-size").textContent()).toBe("@page { size: 210.08mm 297.13mm; margin: 0; }");
    // Each sheet carries the credit mark and no editing marks.
    expect(await page.locator("#print-root .print-sheet img.print-footer").count()).toBe(2);
    expect(await page.locator("#print-root .margin-guide, #print-root .frame-toolbar, #print-root [contenteditable=true]").count()).toBe(0);

    const pdf = join(folder, "printed.pdf");
    writeFileSync(pdf, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
    const info = execFileSync("pdfinfo", [pdf], { encoding: "utf8" });
    expect(info).toMatch(/^Pages:\s+2$/m);
    // Chromium sizes its sheets in its own units: A4 to within a point.
    const [, w, h] = /^Page size:\s+([\d.]+) x ([\d.]+) pts/m.exec(info)!;
    expect(Math.abs(Number(w) - 595.5)).toBeLessThan(1.5);
    expect(Math.abs(Number(h) - 842.25)).toBeLessThan(1.5);
    const text = execFileSync("pdftotext", [pdf, "-"], { encoding: "utf8" });
    // The menus and the status bar are not on paper.
    expect(text).not.toMatch(/\bFile\b|\bEdit\b|Page 1 of/);

    await page.evaluate(() => window.dispatchEvent(new Event("afterprint")));
    expect(await page.locator("#print-root, #print-page-size").count()).toBe(0);
    expect(await page.evaluate(() => document.body.classList.contains("varqel-printing"))).toBe(false);
  });
});

describe("Export As SVG and GIF in the browser", () => {
  async function download(command: string): Promise<{ name: string; bytes: Buffer }[]> {
    const files: { name: string; bytes: Buffer }[] = [];
    const listener = async (d: import("playwright-core").Download) => {
      files.push({ name: d.suggestedFilename(), bytes: readFileSync((await d.path())!) });
    };
    page.on("download", listener);
    await run(command);
    await page.waitForFunction(() => !document.body.classList.contains("varqel-exporting"), undefined, { timeout: 60000 });
    const deadline = Date.now() + 30000;
    while (files.length < 2 && Date.now() < deadline) await page.waitForTimeout(200);
    page.off("download", listener);
    return files;
  }

  it("downloads one picture SVG per page under the document's name", async () => {
    const files = await download("file.exportSvg");
    expect(files.map((f) => f.name)).toEqual(["Untitled-1.svg", "Untitled-2.svg"]);
    const path = join(folder, files[0].name);
    writeFileSync(path, files[0].bytes);
    execFileSync("xmllint", ["--noout", path]);
    const svg = files[0].bytes.toString("utf8");
    expect(svg).toMatch(/^<\?xml version="1.0" encoding="UTF-8"\?>\n<svg [^>]*width="794" height="1123" viewBox="0 0 794 1123">/);
    expect(svg).toContain('<image width="794" height="1123" href="data:image/png;base64,');
  });

  it("downloads one 256-colour GIF per page at 192 dpi", async () => {
    const files = await download("file.exportGif");
    expect(files.map((f) => f.name)).toEqual(["Untitled-1.gif", "Untitled-2.gif"]);
    const path = join(folder, files[0].name);
    writeFileSync(path, files[0].bytes);
    const info = execFileSync("gifsicle", ["--info", path], { encoding: "utf8" });
    expect(info).toContain("logical screen 1588x2246");
    expect(info).toContain("1 image");
    expect(info).toContain("global color table [256]");
    // Chromium decodes it to the page: white paper with dark ink where the text stands.
    const ink = await page.evaluate(async (bytes) => {
      const image = new Image();
      image.src = URL.createObjectURL(new Blob([new Uint8Array(bytes)], { type: "image/gif" }));
      await image.decode();
      const canvas = document.createElement("canvas");
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext("2d")!;
      context.drawImage(image, 0, 0);
      const { data } = context.getImageData(0, 0, image.width, image.height);
      let dark = 0;
      for (let i = 0; i < data.length; i += 4) if (data[i] + data[i + 1] + data[i + 2] < 200) dark++;
      return { dark, corner: Array.from(data.slice(0, 3)) };
    }, Array.from(files[0].bytes));
    expect(ink.corner).toEqual([255, 255, 255]);
    expect(ink.dark).toBeGreaterThan(200);
  });
});
