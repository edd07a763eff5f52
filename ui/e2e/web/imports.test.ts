// File ▸ Import PDF, Import Text and Export As Text in the Web edition: the browser's file
// picker brings the files in, the download takes the text out.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { jsPDF } from "jspdf";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startWebEdition, type WebEdition } from "../support/browser";

let web: WebEdition;
let folder: string;
beforeAll(async () => {
  web = await startWebEdition();
  folder = mkdtempSync(join(tmpdir(), "varqel-imports-"));
});
afterAll(async () => {
  await web?.close();
  rmSync(folder, { recursive: true, force: true });
});

async function openEditor(): Promise<Page> {
  const page = await web.newPage();
  await page.waitForSelector("[data-testid=editor-shell] .text-frame-edit");
  return page;
}

/** Runs a command by id, as the menus do, without waiting for it. */
function runCommand(page: Page, command: string): Promise<void> {
  return page.evaluate((id) => {
    setTimeout(() => (window as unknown as { varqelCommands: { run(id: string): void } }).varqelCommands.run(id), 0);
  }, command);
}

/** The page's alerts, each accepted. */
function collectAlerts(page: Page): string[] {
  const alerts: string[] = [];
  page.on("dialog", (dialog) => {
    alerts.push(dialog.message());
    void dialog.accept();
  });
  return alerts;
}

/** Runs the import command and gives the picker the file; unsaved changes are discarded. */
async function importThroughPicker(page: Page, command: string, path: string): Promise<void> {
  const chooser = page.waitForEvent("filechooser");
  await runCommand(page, command);
  const question = page.locator("[data-testid=save-changes-dialog]");
  const first = await Promise.race([chooser.then(() => "picker"), question.waitFor().then(() => "question")]);
  if (first === "question") await page.keyboard.press("n");
  await (await chooser).setFiles(path);
}

const pageTexts = (page: Page) =>
  page.$$eval(".page[data-page-id]", (pages) =>
    pages.map((p) => Array.from(p.querySelectorAll(".text-frame-edit")).map((f) => (f as HTMLElement).innerText.trim())),
  );

describe("imports in the Web edition", () => {
  it("imports a two-page English PDF as one frame per text block, and its page pictures as pictures", async () => {
    const pdf = new jsPDF({ unit: "pt", format: "a4" });
    pdf.setFontSize(14);
    pdf.text("First page of the report", 72, 100);
    pdf.text("with a second line", 72, 120);
    pdf.addPage();
    pdf.text("Second page", 72, 100);
    const textPdf = join(folder, "report.pdf");
    writeFileSync(textPdf, Buffer.from(pdf.output("arraybuffer")));

    const page = await openEditor();
    const alerts = collectAlerts(page);
    await importThroughPicker(page, "file.importPdf", textPdf);
    await page.waitForFunction(() => document.title === "*report - Varqel Multiplatform");
    await page.waitForFunction(() => document.querySelectorAll(".page[data-page-id]").length === 2);
    expect(await pageTexts(page)).toEqual([["First page of the report\nwith a second line"], ["Second page"]]);
    await expect.poll(() => alerts.length).toBe(1);
    expect(alerts[0]).toBe(
      "PDF import\n\nImported 2 pages.\n\n2 pages had a text layer and were placed as editable frames.\n\n" +
        "Images and vector graphics inside text pages are not imported yet; fonts are approximated by script.",
    );

    // The same pages as pictures only: one picture frame each, counted as scanned.
    execFileSync("pdftoppm", ["-r", "30", "-png", textPdf, join(folder, "scan")]);
    const scans = join(folder, "scans.pdf");
    execFileSync("img2pdf", [join(folder, "scan-1.png"), join(folder, "scan-2.png"), "-o", scans]);
    await importThroughPicker(page, "file.importPdf", scans);
    await page.waitForFunction(() => document.title === "*scans - Varqel Multiplatform");
    const pictures = await page.$$eval(".page[data-page-id]", (pages) => pages.map((p) => p.querySelectorAll("img").length));
    expect(pictures).toEqual([1, 1]);
    await expect.poll(() => alerts[1] ?? "").toContain("2 pages had no text (scanned images). They were placed as images.");
    await page.close();
  });

  it("imports a Windows-1256 text file onto an Urdu page and exports the text as {name}.txt", async () => {
    const urdu = "يہ ايک مختصر جملہ ہے.\r\nدوسري سطر، اور کچھ الفاظ!";
    const path = join(folder, "ansi.txt");
    writeFileSync(path, execFileSync("iconv", ["-f", "UTF-8", "-t", "WINDOWS-1256"], { input: urdu }));
    const page = await openEditor();
    await importThroughPicker(page, "file.importText", path);
    await page.waitForFunction(() => document.title === "*ansi - Varqel Multiplatform");
    expect(await pageTexts(page)).toEqual([[urdu.replace("\r\n", "\n")]]);
    expect(await page.$eval(".text-frame-edit", (f) => getComputedStyle(f).direction)).toBe("rtl");

    const [download] = await Promise.all([page.waitForEvent("download"), runCommand(page, "file.exportText")]);
    expect(download.suggestedFilename()).toBe("ansi.txt");
    const saved = join(folder, "exported.txt");
    await download.saveAs(saved);
    expect(readFileSync(saved, "utf8")).toBe(urdu.replace("\r\n", "\n") + "\n");
    await page.close();
  });

  it("says that InPage import needs the desktop program", async () => {
    const page = await openEditor();
    const alerts = collectAlerts(page);
    await runCommand(page, "file.importInpage");
    await expect.poll(() => alerts).toEqual(["Import InPage\n\nInPage import needs the Varqel desktop program."]);
    await page.close();
  });
});
