// Driving the Web edition as a user does: commands run as the menus run them, and a .vqm file
// opened from the computer.
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { Page } from "playwright-core";
import { startWebEdition, type WebEdition } from "./browser";

/** Runs a command by id without waiting for it. */
export function runCommand(page: Page, command: string): Promise<void> {
  return page.evaluate((id) => {
    setTimeout(() => (window as unknown as { varqelCommands: { run(id: string): void } }).varqelCommands.run(id), 0);
  }, command);
}

/** Opens the file through File ▸ Open from Computer and waits until its pages and fonts show. */
export async function openDocumentFile(page: Page, path: string, pageCount: number): Promise<void> {
  await page.waitForSelector("[data-testid=editor-shell] .text-frame-edit");
  const chooser = page.waitForEvent("filechooser");
  await runCommand(page, "file.openComputer");
  await (await chooser).setFiles(path);
  await page.waitForFunction((n) => document.querySelectorAll(".page[data-page-id]").length === n, pageCount);
  await page.evaluate(() => document.fonts.ready);
}

/** A text frame of the saved document, Urdu in Noto Nastaliq Urdu 28 px unless patched. */
export function savedTextFrame(id: string, text: string, patch: Record<string, unknown> = {}): Record<string, unknown> {
  return {
    id, kind: "text", isPageFrame: true, x: 40, y: 40, width: 714, height: 400, text, html: `<div>${text}</div>`,
    fontKey: "noto-nastaliq", fontSize: 28, lang: "ur", dir: "rtl", align: "right", bold: false, italic: false,
    underline: false, color: "#1a1714", lineHeight: 1.7, letterSpacing: 0, fill: "transparent", borderWidth: 0,
    borderColor: "#e3dccf", ...patch,
  };
}

export interface WebEditionWithFile {
  web: WebEdition;
  /** The saved document's path; its folder also takes what the test downloads. */
  path: string;
  folder: string;
  close(): Promise<void>;
}

/** The Web edition, and the document saved as `fileName` in a folder of its own. */
export async function startWithDocumentFile(fileName: string, documentFile: unknown): Promise<WebEditionWithFile> {
  const web = await startWebEdition();
  const folder = mkdtempSync(join(tmpdir(), "varqel-web-document-"));
  const path = join(folder, fileName);
  writeFileSync(path, JSON.stringify(documentFile));
  return {
    web,
    path,
    folder,
    async close() {
      await web.close();
      rmSync(folder, { recursive: true, force: true });
    },
  };
}
