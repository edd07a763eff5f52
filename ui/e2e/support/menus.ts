// The Web edition's menu bar driven as a user drives it, and documents opened through it.
import type { Page } from "playwright-core";

function escapeRegExp(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
}

/** The row of an open menu or submenu with exactly this label. */
export function row(page: Page, label: string) {
  return page
    .locator(".menu-content:visible .menu-row")
    .filter({ has: page.locator(".menu-label", { hasText: new RegExp(`^${escapeRegExp(label)}$`) }) });
}

export async function openMenu(page: Page, label: string): Promise<void> {
  await page.locator(".menu-trigger", { hasText: label }).click();
  await page.locator(`[data-menu="${label}"]`).waitFor();
}

/** Opens the menu and the submenus of the path and chooses its last row. */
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

/** Opens a .vqm of these pages through File ▸ Open From Computer… */
export async function openDocumentPages(page: Page, pages: object[]): Promise<void> {
  const doc = { version: 1, pages };
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), choose(page, "File", "Open From Computer…")]);
  await chooser.setFiles({ name: "fixture.vqm", mimeType: "application/json", buffer: Buffer.from(JSON.stringify(doc)) });
  await page.locator(".page").first().waitFor();
}

/** Opens a one-page A4 .vqm holding these frames. */
export async function openDocumentFile(page: Page, frames: object[]): Promise<void> {
  await openDocumentPages(page, [{ id: "page-1", width: 794, height: 1123, frames }]);
}

export const mainEditor = '.page .text-frame--page .text-frame-edit[contenteditable="true"]';

/** The page's main Urdu text frame, with any fields changed. */
export const mainFrame = (patch: object = {}) => ({
  id: "frame-1", kind: "text", isPageFrame: true, x: 40, y: 40, width: 714, height: 1043, text: "abc",
  html: "<div>abc</div>", fontKey: "noto-nastaliq", fontSize: 13, lang: "ur", dir: "rtl", align: "right", lineHeight: 1.7, ...patch,
});
