// Spell Check in the Web edition, as a new user meets it: F7, the marks, the suggestions menu.
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startWebEdition, type WebEdition } from "../support/browser";

let web: WebEdition;
beforeAll(async () => {
  web = await startWebEdition();
});
afterAll(async () => {
  await web?.close();
});

const editorSelector = '.page .text-frame--page .text-frame-edit[contenteditable="true"]';
const mainEditor = (page: Page) => page.locator(editorSelector).first();
// Two unknown Urdu words, one unknown English word; everything else is known or not a word.
const urduText = "یہ پاکستان ہے اور كتاب کا رنگ زرقلوم ہے، کِتاب کتــاب پاکستاں ";
const englishText = "NASA abc123 www.example.com a@b.pk Thrqx";

async function typeDocument(page: Page): Promise<void> {
  const editor = mainEditor(page);
  await editor.click();
  await page.keyboard.insertText(urduText);
  await page.keyboard.press("Control+Shift+K"); // phonetic typing off for English
  await page.keyboard.type(englishText);
}

const highlightSize = (page: Page) => page.evaluate(() => CSS.highlights.get("urdu-spell")?.size ?? 0);
const toastText = (page: Page) => page.locator(".app-toast").innerText();

async function rightClickWord(page: Page, word: string): Promise<void> {
  const point = await page.evaluate(
    ({ selector, word }) => {
      const editor = document.querySelector(selector)!;
      const walker = document.createTreeWalker(editor, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const at = (node as Text).data.indexOf(word);
        if (at < 0) continue;
        const range = document.createRange();
        range.setStart(node, at + 1);
        range.setEnd(node, at + word.length - 1);
        const box = range.getBoundingClientRect();
        return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
      }
      throw new Error(`no “${word}” in the document`);
    },
    { selector: editorSelector, word },
  );
  await page.mouse.click(point.x, point.y, { button: "right" });
  await page.locator("[data-testid=spelling-menu]").waitFor();
}

describe("Spell Check in the Web edition", () => {
  it("marks unknown words, adds one to the dictionary for good, replaces one undoably, and turns off", async () => {
    const page = await web.newPage();
    await typeDocument(page);
    await page.keyboard.press("F7");
    await page.waitForFunction(() => document.querySelector(".app-toast")?.textContent?.startsWith("Spell check:"));
    expect(await toastText(page)).toBe(
      "Spell check: 2 Urdu and 1 English words not in the word lists — right-click a marked word for suggestions.",
    );
    expect(await highlightSize(page)).toBe(3);

    await rightClickWord(page, "زرقلوم");
    expect(await page.locator("[data-testid=spelling-menu] .spelling-menu__word").innerText()).toBe("زرقلوم");
    await page.getByRole("menuitem", { name: /Noun/ }).click();
    await page.waitForFunction(() => document.querySelector(".app-toast")?.textContent?.includes("was added"));
    expect(await toastText(page)).toBe("“زرقلوم” was added to the dictionary as Noun (اسم).");
    expect(await page.evaluate(() => localStorage.getItem("varqel.userwords.v1"))).toBe('["زرقلوم"]');
    await page.waitForFunction(() => CSS.highlights.get("urdu-spell")?.size === 2);

    await rightClickWord(page, "پاکستاں");
    const suggestion = page.getByRole("menuitem", { name: "پاکستان", exact: true });
    expect(await suggestion.getAttribute("title")).toBe("Replace with پاکستان");
    await suggestion.click();
    const text = () => mainEditor(page).innerText();
    expect(await text()).toContain("کتــاب پاکستان NASA");
    await page.keyboard.press("Control+z");
    await page.waitForFunction((selector) => document.querySelector(selector)!.textContent!.includes("پاکستاں"), editorSelector);
    // Live marking follows the restored text.
    await page.waitForFunction(() => {
      const ranges = [...(CSS.highlights.get("urdu-spell") ?? [])] as Range[];
      return ranges.map((range) => range.toString()).sort().join(" ") === "Thrqx پاکستاں";
    });

    // The menu goes on Escape, and F7 with nothing selected turns the marks off.
    await rightClickWord(page, "Thrqx");
    await page.keyboard.press("Escape");
    expect(await page.locator("[data-testid=spelling-menu]").count()).toBe(0);
    await page.keyboard.press("F7");
    await page.waitForFunction(() => document.querySelector(".app-toast")?.textContent === "Spell check is off.");
    expect(await highlightSize(page)).toBe(0);

    // After a restart the added word is still known.
    await page.reload();
    await mainEditor(page).click();
    await page.keyboard.press("Control+a");
    await page.keyboard.insertText("زرقلوم کتاب");
    await page.keyboard.press("F7");
    await page.waitForFunction(() => document.querySelector(".app-toast")?.textContent?.startsWith("Spell check:"));
    expect(await toastText(page)).toBe("Spell check: no spelling mistakes found. (English: English (US))");
    await page.close();
  });

  it("still marks Urdu when the English dictionary cannot be loaded", async () => {
    const page = await web.newPage(async (p) => {
      await p.route("**/dict/en-US.dic", (route) => route.fulfill({ status: 404, body: "" }));
    });
    await typeDocument(page);
    await page.keyboard.press("F7");
    await page.waitForFunction(() => document.querySelector(".app-toast")?.textContent?.startsWith("Couldn't"));
    expect(await toastText(page)).toMatch(/^Couldn't load the English dictionary\./);
    await page.waitForFunction(() => CSS.highlights.get("urdu-spell")?.size === 2);
    await page.close();
  });

  it("marks Colour with American spelling only", async () => {
    for (const [id, marked] of [["en-US", 1], ["en-GB", 0]] as const) {
      const page = await web.newPage(async (p) => {
        await p.addInitScript((dictionary) => {
          const stored = JSON.parse(localStorage.getItem("varqel.prefs.v1") ?? "{}");
          localStorage.setItem("varqel.prefs.v1", JSON.stringify({ ...stored, spellEnglish: dictionary, phonetic: false }));
        }, id);
      });
      await mainEditor(page).click();
      await page.keyboard.type("Colour");
      await page.keyboard.press("F7");
      await page.waitForFunction(() => document.querySelector(".app-toast")?.textContent?.startsWith("Spell check:"));
      expect(await highlightSize(page), id).toBe(marked);
      await page.close();
    }
  });
});
