// Text tools, find and replace and the on-screen keyboard in the built Web edition, in Chromium,
// used as a new user would: menus, shortcuts, clicks.
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startWebEdition, type WebEdition } from "../support/browser";
import { choose, openDocumentPages, openMenu, row } from "../support/menus";

let web: WebEdition;
beforeAll(async () => {
  web = await startWebEdition();
});
afterAll(async () => {
  await web?.close();
});

const mainEditor = '.page .text-frame--page .text-frame-edit[contenteditable="true"]';

const mainFrame = (text: string, lang = "ur") => ({
  id: "frame-1", kind: "text", isPageFrame: true, x: 40, y: 40, width: 714, height: 1043, text,
  html: text.split("\n").map((line) => `<div>${line}</div>`).join(""), fontKey: "noto-nastaliq", fontSize: 16, lang,
  dir: lang === "en" ? "ltr" : "rtl", align: lang === "en" ? "left" : "right", lineHeight: 1.7,
});

/** Opens a document of one page per text. */
async function openTexts(page: Page, texts: string[], lang = "ur"): Promise<void> {
  await openDocumentPages(
    page,
    texts.map((text, index) => ({
      id: `page-${index + 1}`, width: 794, height: 1123, frames: [{ ...mainFrame(text, lang), id: `frame-${index + 1}` }],
    })),
  );
}

const editorText = (page: Page) => page.locator(mainEditor).first().evaluate((editor) => editor.textContent);

describe("Tools ▸ Transliterate Text in the Web edition", () => {
  it("turns selected Roman text into Urdu as one edit that one Ctrl+Z takes back", async () => {
    const page = await web.newPage();
    await page.locator(mainEditor).first().click();
    await page.keyboard.insertText("Pakistan zindabad");
    await page.keyboard.press("Control+a");
    await choose(page, "Tools", "Transliterate Text", "Roman → Urdu");
    await page.waitForFunction((selector) => document.querySelector(selector)!.textContent === "پاکستان زندہ باد", mainEditor);
    await page.keyboard.press("Control+z");
    await page.waitForFunction((selector) => document.querySelector(selector)!.textContent === "Pakistan zindabad", mainEditor);
  });

  it("reverses the whole text box when nothing is selected, and is disabled in an English frame", async () => {
    const page = await web.newPage();
    await openTexts(page, ["ایک دو تین"]);
    await page.locator(".page .text-frame--page").first().click({ position: { x: 5, y: 5 } });
    await page.locator("#document-canvas").focus();
    await choose(page, "Tools", "Reverse Words");
    await page.waitForFunction((selector) => document.querySelector(selector)!.textContent === "تین دو ایک", mainEditor);

    const english = await web.newPage();
    await openTexts(english, ["Roman text"], "en");
    await english.locator(mainEditor).first().click();
    await openMenu(english, "Tools");
    for (const label of ["Reverse Characters", "Reverse Words"]) expect(await row(english, label).getAttribute("data-disabled")).toBe("");
    await row(english, "Transliterate Text").hover();
    for (const label of ["Urdu → Roman", "Urdu → Roman (Classic Capitals)", "Roman → Urdu"]) {
      expect(await row(english, label).getAttribute("data-disabled")).toBe("");
    }
  });
});

describe("Find and replace in the Web edition", () => {
  it("finds a word however it is written, steps through the matches and replaces them all in one undo", async () => {
    const page = await web.newPage();
    await openTexts(page, ["کِتاب اور كتاب", "یہ کتابیں، ۱۲۳ اور کتاب۔"]);
    await page.keyboard.press("Control+f");
    const field = page.getByRole("textbox", { name: "Find", exact: true });
    await expect.poll(() => field.evaluate((input) => input === document.activeElement)).toBe(true);
    await page.keyboard.type("ktab"); // phonetic typing: کتاب
    // The field shows a key's letters from the next frame on.
    await expect.poll(() => field.inputValue()).toBe("کتاب");
    const counter = page.getByTestId("find-counter");
    await expect.poll(() => counter.innerText()).toBe("1 of 4");
    await page.keyboard.press("Enter");
    expect(await counter.innerText()).toBe("2 of 4");
    await page.keyboard.press("Shift+Enter");
    await page.keyboard.press("Shift+Enter");
    expect(await counter.innerText()).toBe("4 of 4");
    await page.keyboard.press("Enter");
    expect(await counter.innerText()).toBe("1 of 4");

    await page.getByLabel("Whole word").check();
    expect(await counter.innerText()).toBe("1 of 3");

    await page.getByRole("textbox", { name: "Replace with" }).fill("قلم");
    await page.getByRole("button", { name: "All", exact: true }).click();
    expect(await counter.innerText()).toBe("No results");
    const texts = () => page.locator(".page .text-frame-edit").evaluateAll((editors) => editors.map((editor) => editor.textContent));
    await expect.poll(texts).toEqual(["قلم اور قلم", "یہ کتابیں، ۱۲۳ اور قلم۔"]);
    await page.keyboard.press("Escape");
    expect(await page.getByTestId("find-bar").count()).toBe(0);
    await page.keyboard.press("Control+z");
    await expect.poll(texts).toEqual(["کِتاب اور كتاب", "یہ کتابیں، ۱۲۳ اور کتاب۔"]);

    await page.keyboard.press("Control+h");
    await field.fill("123");
    await expect.poll(() => counter.innerText()).toBe("1 of 1");
  });
});

describe("The on-screen keyboard in the Web edition", () => {
  it("types shifted letters and seated hamzas at the caret, one undo step per key, keeping the focus", async () => {
    const page = await web.newPage();
    const editor = page.locator(mainEditor).first();
    await editor.click();
    await page.keyboard.press("F1");
    const keyboard = page.getByTestId("keyboard-window");
    await keyboard.waitFor();
    expect(await keyboard.locator(".osk-title__text").innerText()).toBe("Keyboard Layout — Urdu · اردو");
    const key = (name: string) => keyboard.locator(`[data-key="${name}"]`).first();
    const typedBy = (name: string) => key(name).locator(".osk-key__typed").innerText();
    await key("Shift").click();
    expect(await typedBy("k")).toBe("خ");
    await key("k").click();
    expect(await typedBy("k")).toBe("ک");
    await key("u").click();
    await key("a").click();
    await expect.poll(() => editorText(page)).toBe("خئا");
    expect(await editor.evaluate((element) => element === document.activeElement)).toBe(true);
    await page.keyboard.press("Control+z");
    await expect.poll(() => editorText(page)).toBe("خء");
    await key("Caps").click();
    expect([await typedBy("k"), await typedBy("1")]).toEqual(["خ", "۱"]);

    await page.keyboard.press("Control+End");
    await choose(page, "Insert", "Symbols", "Religious & honorifics", "ﷺ Sallallahu Alaihi Wasallam");
    await expect.poll(() => editorText(page)).toBe("خءﷺ");
    expect(await editor.evaluate((element) => element === document.activeElement)).toBe(true);

    await keyboard.getByRole("button", { name: /^Symbols/ }).click();
    for (const tile of await keyboard.locator(".osk-symbol").all()) await tile.click();
    expect(await keyboard.locator("[data-testid=osk-recent] .osk-chip").count()).toBe(8);
  });
});
