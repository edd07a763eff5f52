// The editing surface inside the built Web edition itself.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startWebEdition, type WebEdition } from "../support/browser";

let web: WebEdition;
beforeAll(async () => {
  web = await startWebEdition();
});
afterAll(async () => {
  await web?.close();
});

describe("the Web edition's pages", () => {
  it("shows an A4 page at 794 × 1123, types Urdu phonetically into the main frame, and undoes the typing", async () => {
    const page = await web.newPage();
    const sheet = page.locator(".page").first();
    await sheet.waitFor();
    const box = await sheet.boundingBox();
    expect([box?.width, box?.height]).toEqual([794, 1123]);

    const editor = page.locator(".text-frame--page .text-frame-edit").first();
    await editor.click();
    await page.keyboard.type("pakstan");
    expect(await editor.innerText()).toBe("پاکستان");
    await page.waitForFunction(() => document.body.textContent?.includes("Words: 1"));

    await page.keyboard.press("Control+z");
    await page.waitForFunction(() => !document.querySelector(".text-frame--page .text-frame-edit")?.textContent);
    await page.close();
  });
});
