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

/** Opens a .vqm of these pages through File ▸ Open From Computer… */
export async function openDocumentPages(page: Page, pages: object[]): Promise<void> {
  const doc = { version: 1, pages };
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), choose(page, "File", "Open From Computer…")]);
  await chooser.setFiles({ name: "fixture.vqm", mimeType: "application/json", buffer: Buffer.from(JSON.stringify(doc)) });
  await page.locator(".page").first().waitFor();
}
