// The editor in the Web edition: title, reload keys, saving to and opening from the browser's
// database, the save-changes question, crash recovery and deleting a picture with the keyboard.
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startWebEdition, withoutWelcome, type WebEdition } from "../support/browser";

let web: WebEdition;
beforeAll(async () => {
  web = await startWebEdition();
});
afterAll(async () => {
  await web?.close();
});

async function openEditor(init?: (page: Page) => Promise<void>): Promise<Page> {
  const page = await web.newPage(init);
  await page.waitForSelector("[data-testid=editor-shell] .text-frame-edit");
  return page;
}

async function typeInMainFrame(page: Page, text: string): Promise<void> {
  await page.click(".text-frame-edit");
  await page.keyboard.insertText(text);
}

const mainFrameText = async (page: Page) => (await page.locator(".text-frame-edit").first().innerText()).trim();

/** Puts a document straight into the browser's database, as an earlier save would have. */
async function storeBrowserDocument(page: Page, id: string, name: string, doc: unknown): Promise<void> {
  await page.evaluate(
    ({ id, name, text }) =>
      new Promise<void>((resolve, reject) => {
        const request = indexedDB.open("varqel-web", 1);
        request.onerror = () => reject(request.error);
        request.onsuccess = () => {
          const transaction = request.result.transaction(["docs", "contents"], "readwrite");
          transaction.objectStore("docs").put({ id, name, savedAt: Date.now(), size: text.length });
          transaction.objectStore("contents").put({ id, text });
          transaction.oncomplete = () => resolve();
          transaction.onerror = () => reject(transaction.error);
        };
      }),
    { id, name, text: JSON.stringify(doc) },
  );
}

describe("the editor in a browser", () => {
  it("marks unsaved changes in the title and never reloads on F5 or Ctrl+Shift+R", async () => {
    const page = await openEditor();
    await page.waitForFunction(() => document.title === "Untitled - Varqel Multiplatform");
    await page.evaluate(() => ((window as unknown as { stillHere: boolean }).stillHere = true));
    await page.click("#document-canvas");
    await page.keyboard.press("F5");
    await page.keyboard.press("Control+Shift+R");
    await page.waitForTimeout(300);
    expect(await page.evaluate(() => (window as unknown as { stillHere?: boolean }).stillHere)).toBe(true);

    await typeInMainFrame(page, "سلام");
    await page.waitForFunction(() => document.title === "*Untitled - Varqel Multiplatform");
    await page.close();
  });

  it("saves into the browser under a name and opens it again after a reload", async () => {
    const page = await openEditor();
    await typeInMainFrame(page, "دل سے جو بات نکلتی ہے");
    await page.keyboard.press("Control+S");
    await page.fill("[data-testid=browser-document-name]", "میری غزل");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => document.title === "میری غزل - Varqel Multiplatform");

    await page.reload();
    await page.waitForSelector(".text-frame-edit");
    expect(await mainFrameText(page)).toBe("");
    await page.click("#document-canvas");
    await page.keyboard.press("Control+O");
    await page.click("[data-testid=browser-documents] >> text=میری غزل");
    await page.waitForFunction(() => document.title === "میری غزل - Varqel Multiplatform");
    expect(await mainFrameText(page)).toBe("دل سے جو بات نکلتی ہے");
    await page.close();
  });

  it("asks before New replaces unsaved changes: Escape keeps them, N discards them", async () => {
    const page = await openEditor();
    await typeInMainFrame(page, "ابھی محفوظ نہیں");
    await page.keyboard.press("Control+N");
    const dialog = page.locator("[data-testid=save-changes-dialog]");
    await dialog.waitFor();
    expect(await dialog.innerText()).toContain("This document has changes that haven't been saved — before starting a new document.");
    expect(await page.locator("[data-testid=save-changes-name]").inputValue()).toBe("Untitled");
    await page.keyboard.press("Escape");
    await dialog.waitFor({ state: "detached" });
    expect(await mainFrameText(page)).toBe("ابھی محفوظ نہیں");

    await page.click("#document-canvas");
    await page.keyboard.press("Control+N");
    await dialog.waitFor();
    await page.keyboard.press("n");
    await dialog.waitFor({ state: "detached" });
    await page.waitForFunction(() => document.title === "Untitled - Varqel Multiplatform");
    expect(await mainFrameText(page)).toBe("");
    await page.close();
  });

  it("offers the work of a page that died after the 30-second snapshot", async () => {
    const context = await web.browser.newContext();
    await withoutWelcome(context);
    await context.clock.install();
    const crashed = await context.newPage();
    await crashed.goto(web.baseUrl + "/");
    await crashed.waitForSelector(".text-frame-edit");
    await typeInMainFrame(crashed, "بچا لیا گیا متن");
    await crashed.clock.runFor(31_000);
    await crashed.waitForFunction(
      () =>
        new Promise((resolve) => {
          const request = indexedDB.open("varqel-web", 1);
          request.onsuccess = () => {
            const get = request.result.transaction("state").objectStore("state").get("recovery");
            get.onsuccess = () => resolve(get.result !== undefined);
          };
        }),
    );

    const restarted = await context.newPage();
    const question = new Promise<string>((resolve) =>
      restarted.once("dialog", (dialog) => {
        resolve(dialog.message());
        void dialog.accept();
      }),
    );
    await restarted.goto(web.baseUrl + "/");
    expect(await question).toMatch(/^Varqel closed unexpectedly with unsaved work\.\n\n“Untitled” — last auto-saved .+\.\n\nRestore it\?$/);
    await restarted.waitForFunction(() => document.title === "*Untitled - Varqel Multiplatform");
    expect(await mainFrameText(restarted)).toBe("بچا لیا گیا متن");
    await context.close();
  });

  it("removes a selected picture with Backspace and brings it back with undo", async () => {
    const page = await openEditor();
    const picture =
      "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";
    await storeBrowserDocument(page, "pic", "تصویر", {
      version: 1,
      pages: [
        {
          id: "p1",
          width: 794,
          height: 1123,
          frames: [
            { id: "main", isPageFrame: true, x: 40, y: 40, width: 714, height: 1043, text: "" },
            { id: "img", kind: "image", x: 100, y: 100, width: 200, height: 150, src: picture },
          ],
        },
      ],
    });
    await page.click("#document-canvas");
    await page.keyboard.press("Control+O");
    await page.click("[data-testid=browser-documents] >> text=تصویر");
    await page.click("[data-frame-id=img]");
    await page.keyboard.press("Backspace");
    await page.locator(".frame-picture").waitFor({ state: "detached" });
    await page.keyboard.press("Control+Z");
    await page.locator(".frame-picture").waitFor();
    await page.close();
  });

  it("holds the page back from unloading with unsaved changes, and only then", async () => {
    const page = await openEditor();
    const unloadHeldBack = () =>
      page.evaluate(() => {
        const event = new Event("beforeunload", { cancelable: true });
        window.dispatchEvent(event);
        return event.defaultPrevented;
      });
    expect(await unloadHeldBack()).toBe(false);
    await typeInMainFrame(page, "غیر محفوظ");
    expect(await unloadHeldBack()).toBe(true);
    await page.close();
  });
});
