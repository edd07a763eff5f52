// The menu bar, the toolbar and the format commands in the built Web edition, in Chromium.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startWebEdition, type WebEdition } from "../support/browser";
import { choose, mainEditor, mainFrame, menuLabels, openDocumentFile, openMenu, row } from "../support/menus";

let web: WebEdition;
beforeAll(async () => {
  web = await startWebEdition();
});
afterAll(async () => {
  await web?.close();
});

const onePixelPng =
  "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";
const picture = { id: "frame-2", kind: "image", isPageFrame: false, x: 100, y: 300, width: 120, height: 80, src: onePixelPng };

describe("the menu bar of the Web edition", () => {
  it("offers the browser's file entries and none of the desktop's", async () => {
    const page = await web.newPage();
    await page.locator(".app-menubar").waitFor();
    const file = await menuLabels(page, "File");
    expect(file).toContain("Open From Computer…");
    expect(file).toContain("Download a Copy (.vqm)…");
    expect(file).not.toContain("Exit");
    const tools = await menuLabels(page, "Tools");
    expect(tools).not.toContain("Open My Words Folder");
    expect(tools).not.toContain("Send My Words…");
    const help = await menuLabels(page, "Help");
    expect(help).not.toContain("Update…");
    expect(help).not.toContain("Connect AI Apps (MCP)…");
    expect(help).toContain("Feedback…");
    // Nothing here can receive automation calls: no host bridge, and the dialog's command is off.
    expect(
      await page.evaluate(() => [
        typeof window.__VARQEL__,
        (window as unknown as { varqelCommands: { isEnabled(id: string): boolean } }).varqelCommands.isEnabled("help.mcp"),
      ]),
    ).toEqual(["undefined", false]);
    await page.close();
  });

  it("lists ten of 24 recent files and Clear Recent Files forgets all of them", async () => {
    const page = await web.newPage(async (p) => {
      await p.addInitScript(() => {
        if (sessionStorage.getItem("seeded")) return;
        sessionStorage.setItem("seeded", "1");
        const recents = Array.from({ length: 24 }, (_, i) => ({
          path: `browser:doc-${i}`, name: `Document ${i}`, openedAt: Date.UTC(2026, 0, 24 - i), pages: 1, language: "ur",
        }));
        localStorage.setItem("varqel.recents.local", JSON.stringify(recents));
      });
    });
    await openMenu(page, "File");
    await row(page, "Recent Files").hover();
    const names = page.locator(".menu-recent .menu-recent-name");
    await names.first().waitFor();
    expect(await names.allInnerTexts()).toEqual(Array.from({ length: 10 }, (_, i) => `${i + 1} Document ${i}`));
    await row(page, "Clear Recent Files").click();
    expect(await page.evaluate(() => JSON.parse(localStorage.getItem("varqel.recents.local")!))).toEqual([]);
    await openMenu(page, "File");
    expect(await row(page, "Recent Files").getAttribute("data-disabled")).toBe("");
    await page.close();
  });

  it("checks the line spacing in use, and names any other value on its Custom row", async () => {
    const page = await web.newPage();
    await openDocumentFile(page, [mainFrame({ lineHeight: 1.8 })]);
    await page.locator(mainEditor).click();
    const spacingRows = async () => {
      await openMenu(page, "Format");
      await row(page, "Line Spacing").hover();
      await row(page, "1.0 (single)").waitFor();
      const rows = await page.locator(".menu-content:visible .menu-row").evaluateAll((elements) =>
        elements.filter((e) => e.closest(".menu-content") !== document.querySelector('[data-menu="Format"]'))
          .map((e) => [e.querySelector(".menu-label")!.textContent, e.getAttribute("aria-checked")]),
      );
      return rows;
    };
    const before = await spacingRows();
    expect(before.filter(([, checked]) => checked === "true")).toEqual([]);
    expect(before.at(-1)?.[0]).toBe("Custom (1.8)…");
    await row(page, "1.5").click();
    const after = await spacingRows();
    expect(after.filter(([, checked]) => checked === "true").map(([label]) => label)).toEqual(["1.5"]);
    expect(after.at(-1)?.[0]).toBe("Custom…");
    await page.keyboard.press("Escape");
    await page.close();
  });

  it("checks the English dictionary in use and keeps the one chosen", async () => {
    const page = await web.newPage();
    const checkedLanguages = async () => {
      await openMenu(page, "Tools");
      await row(page, "Spelling Language").hover();
      await row(page, "English (UK)").waitFor();
      return page.locator(".menu-content:visible .menu-row").evaluateAll((elements) =>
        elements.filter((e) => e.closest(".menu-content") !== document.querySelector('[data-menu="Tools"]'))
          .filter((e) => e.getAttribute("aria-checked") === "true")
          .map((e) => e.querySelector(".menu-label")!.textContent),
      );
    };
    expect(await checkedLanguages()).toEqual(["English (US)"]);
    await row(page, "English (UK)").click();
    expect(await checkedLanguages()).toEqual(["English (UK)"]);
    await page.keyboard.press("Escape");
    expect(await page.evaluate(() => JSON.parse(localStorage.getItem("varqel.prefs.v1") ?? "{}").spellEnglish)).toBe("en-GB");
    await page.close();
  });

  it("opens a Help link in a new page that has no opener", async () => {
    const page = await web.newPage();
    await page.context().route("https://varqel.org/**", (route) => route.fulfill({ body: "<title>site</title>", contentType: "text/html" }));
    const [popup] = await Promise.all([page.context().waitForEvent("page"), choose(page, "Help", "Links", "Varqel website")]);
    await popup.waitForLoadState();
    expect(popup.url()).toBe("https://varqel.org/");
    expect(await popup.evaluate(() => window.opener)).toBeNull();
    await popup.close();
    await page.close();
  });
});

describe("the toolbar of the Web edition", () => {
  it("takes a typed size within 8 to 400 and restores what is not a number", async () => {
    const page = await web.newPage();
    await openDocumentFile(page, [mainFrame()]);
    await page.locator(mainEditor).click();
    const field = page.getByLabel("Font size", { exact: true });
    const frameSize = () => page.locator(mainEditor).evaluate((e) => getComputedStyle(e).fontSize);
    for (const [typed, shown] of [["1000", "400"], ["7", "8"], ["5", "8"], ["12.5.3", "8"]]) {
      await field.click();
      await page.keyboard.type(typed);
      expect(await field.inputValue()).toBe(typed);
      await page.keyboard.press("Enter");
      expect(await field.inputValue()).toBe(shown);
    }
    expect(await frameSize()).toBe("8px");
    await field.click();
    await page.keyboard.press("ArrowDown");
    expect(await field.inputValue()).toBe("8");
    await page.keyboard.press("Escape");
    await page.close();
  });

  it("shows a command's shortcut and hint on hover, and refuses a highlight with nothing selected", async () => {
    const page = await web.newPage();
    await openDocumentFile(page, [mainFrame()]);
    await page.getByRole("button", { name: "Save", exact: true }).hover();
    await expect.poll(() => page.locator("[role=tooltip]").first().innerText().catch(() => "")).toContain("Save (Ctrl+S) — Save this document");

    await page.locator(mainEditor).click();
    const messages: string[] = [];
    page.on("dialog", (dialog) => {
      messages.push(dialog.message());
      void dialog.accept();
    });
    await page.getByRole("button", { name: "Choose highlight colour" }).click();
    await page.locator(".colour-row", { hasText: "No highlight" }).click();
    await expect.poll(() => messages).toEqual(["Select some text first, then choose a highlight colour."]);
    expect(await page.evaluate(() => JSON.parse(localStorage.getItem("varqel.prefs.v1") ?? "{}").highlightColor)).toBeUndefined();
    expect(await page.locator(mainEditor).innerHTML()).toBe("<div>abc</div>");
    await page.close();
  });

  it("disables the text controls while a picture is selected, and Delete removes it", async () => {
    const page = await web.newPage();
    await openDocumentFile(page, [mainFrame(), picture]);
    await page.locator('[data-frame-id="frame-2"]').first().click();
    // The toolbar's own buttons: the object bar that a selected picture brings has a Delete of its own.
    const toolbar = page.getByRole("toolbar", { name: "Toolbar", exact: true });
    const disabled = async (name: string) => toolbar.getByRole("button", { name, exact: true }).isDisabled();
    for (const name of ["Bold", "Italic", "Underline", "Align Right", "Center", "Text colour — colours the selected text (or the whole frame when nothing is selected)"]) {
      expect(await disabled(name), name).toBe(true);
    }
    expect(await page.getByLabel("Typing language").isDisabled()).toBe(true);
    expect(await page.locator("[data-tour=font] button.font-picker").isDisabled()).toBe(true);
    expect(await page.getByLabel("Font size", { exact: true }).isDisabled()).toBe(true);
    expect(await disabled("Delete")).toBe(false);
    expect(await disabled("Copy")).toBe(true);
    await choose(page, "Format", "Rotate", "Rotate Left 90°");
    await expect.poll(() => page.locator('[data-frame-id="frame-2"]').first().evaluate((e) => e.closest("[style*=rotate]")?.getAttribute("style") ?? e.getAttribute("style"))).toContain("rotate(-90deg)");
    await toolbar.getByRole("button", { name: "Delete", exact: true }).click();
    await expect.poll(() => page.locator('[data-frame-id="frame-2"]').count()).toBe(0);
    await page.close();
  });
});

describe("format commands from the menus", () => {
  it("indents only the loose first line, stops at 240 px, and bolds a word chosen with the mouse", async () => {
    const page = await web.newPage();
    await openDocumentFile(page, [mainFrame({ html: "abc<div>def</div>", text: "abc\ndef" })]);
    const editor = page.locator(mainEditor);
    await editor.click();
    await editor.evaluate((e) => {
      const range = document.createRange();
      range.setStart(e.firstChild!, 1);
      document.getSelection()!.removeAllRanges();
      document.getSelection()!.addRange(range);
    });
    for (let i = 0; i < 11; i++) await choose(page, "Format", "Paragraph", "Increase Indent");
    expect(await editor.innerHTML()).toBe('<div style="margin-inline-start: 240px;">abc</div><div>def</div>');

    await editor.evaluate((e) => {
      const text = e.lastChild!.firstChild!;
      const range = document.createRange();
      range.setStart(text, 0);
      range.setEnd(text, 3);
      document.getSelection()!.removeAllRanges();
      document.getSelection()!.addRange(range);
    });
    await page.getByRole("button", { name: "Bold", exact: true }).click();
    await expect.poll(() => editor.innerHTML()).toMatch(/<div><(b|span style="font-weight: bold;")>def<\/(b|span)><\/div>$/);
    await choose(page, "Edit", "Undo");
    await expect.poll(() => editor.innerHTML()).toBe('<div style="margin-inline-start: 240px;">abc</div><div>def</div>');
    await page.close();
  });
});
