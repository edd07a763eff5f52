// The menu bar of the built Web edition as a person uses it, and opening a document through it.
import type { Page } from "playwright-core";

function escapeRegExp(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
}

export function row(page: Page, label: string) {
  return page
    .locator(".menu-content:visible .menu-row")
    .filter({ has: page.locator(".menu-label", { hasText: new RegExp(`^${escapeRegExp(label)}$`) }) });
}

export async function openMenu(page: Page, label: string): Promise<void> {
  await page.locator(".menu-trigger", { hasText: label }).click();
  await page.locator(`[data-menu="${label}"]`).waitFor();
}

export async function choose(page: Page, ...path: string[]): Promise<void> {
  await openMenu(page, path[0]);
  for (const label of path.slice(1, -1)) await row(page, label).hover();
  await row(page, path[path.length - 1]).click();
}

export async function menuLabels(page: Page, menu: string): Promise<string[]> {
  await openMenu(page, menu);
  const labels = await page.locator(`[data-menu="${menu}"] .menu-label`).allInnerTexts();
  await page.keyboard.press("Escape");
  return labels;
}

/** Opens a .vqm through File ▸ Open From Computer… */
export async function openDocumentFile(page: Page, frames: object[]): Promise<void> {
  const doc = { version: 1, pages: [{ id: "page-1", width: 794, height: 1123, frames }] };
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), choose(page, "File", "Open From Computer…")]);
  await chooser.setFiles({ name: "fixture.vqm", mimeType: "application/json", buffer: Buffer.from(JSON.stringify(doc)) });
  await page.locator(".page").first().waitFor();
}

export const mainEditor = '.page .text-frame--page .text-frame-edit[contenteditable="true"]';

/** The page's main Urdu text frame, with any fields changed. */
export const mainFrame = (patch: object = {}) => ({
  id: "frame-1", kind: "text", isPageFrame: true, x: 40, y: 40, width: 714, height: 1043, text: "abc",
  html: "<div>abc</div>", fontKey: "noto-nastaliq", fontSize: 13, lang: "ur", dir: "rtl", align: "right", lineHeight: 1.7, ...patch,
});
