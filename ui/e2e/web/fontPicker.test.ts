// The font picker, the missing-fonts banner and the Fonts command on the test page in Chromium.
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startEditingSurface } from "../support/harness";
import type { WebEdition } from "../support/browser";

let web: WebEdition;
beforeAll(async () => {
  web = await startEditingSurface();
});
afterAll(async () => {
  await web?.close();
});

const picker = (page: Page) => page.locator('button[aria-haspopup="listbox"]');
const activeLabel = (page: Page) =>
  page.evaluate(() => document.querySelector(".font-picker-option--active")?.getAttribute("data-key") ?? null);

async function pickerWithLanguage(lang: string): Promise<Page> {
  const page = await web.newPage();
  await page.waitForFunction(() => "varqel" in window);
  await page.evaluate((code) => (window as never as { varqel: { picker: { setState(s: object): void } } }).varqel.picker.setState({ lang: code }), lang);
  await picker(page).click();
  await page.locator('[role="listbox"]').waitFor();
  return page;
}

describe("font picker", () => {
  it("warns on the fonts that lack a Punjabi frame's letters and previews those letters", async () => {
    const page = await pickerWithLanguage("pnb");
    const jameel = page.locator('[data-key="jameel-noori-nastaleeq"]');
    expect(await jameel.textContent()).toContain("Jameel Noori Nastaleeq — lacks Punjabi (Shahmukhi) letters");
    expect(await jameel.getAttribute("title")).toBe(
      "This font lacks some Punjabi (Shahmukhi) letters (ݨ ݪ) — they would show in another font",
    );
    expect(await page.locator('[data-key="amiri"]').textContent()).not.toContain("lacks");
    expect(await page.locator(".font-picker-option--lacks").count()).toBe(48);
    const width = (await page.locator('[role="listbox"]').boundingBox())!.width;
    expect(width).toBeGreaterThanOrEqual(360);
    await page.keyboard.type("gul", { delay: 50 });
    expect(await activeLabel(page)).toBe("gulzar");
    const preview = page.getByTestId("font-preview");
    await page.waitForFunction(() => document.querySelector('[data-testid="font-preview"] [data-load]')?.getAttribute("data-load") === "ready");
    expect(await preview.textContent()).toContain("ݨ ݪ");
    expect(await preview.textContent()).not.toContain("خوش آمدید");
    expect(await preview.locator("[data-load]").evaluate((body) => getComputedStyle(body).fontFamily)).toBe("Gulzar, serif");
    // Jameel Noori Nastaleeq is not shipped: its preview says so.
    await page.waitForTimeout(850);
    await page.keyboard.type("jam", { delay: 50 });
    await page.waitForFunction(() => document.querySelector('[data-testid="font-preview"]')?.textContent?.includes("This font could not be loaded."));
    await page.close();
  });

  it("has no warning in an Urdu frame and previews the Urdu sample in the font", async () => {
    const page = await pickerWithLanguage("ur");
    expect(await page.locator(".font-picker-option--lacks").count()).toBe(0);
    expect((await page.locator('[role="listbox"]').boundingBox())!.width).toBeGreaterThanOrEqual(240);
    const preview = page.getByTestId("font-preview");
    expect(await preview.textContent()).toContain("خوش آمدید — ٹ ڈ ڑ ں ے ۔ ۱۲۳۴۵");
    await page.waitForFunction(() => document.querySelector('[data-testid="font-preview"] [data-load]')?.getAttribute("data-load") === "ready");
    await page.close();
  });

  it("finds a font by its first letters typed quickly and starts afresh after a pause", async () => {
    const page = await pickerWithLanguage("ur");
    await page.mouse.move(2, 700); // away from the list, so the pointer makes nothing active
    await page.keyboard.press("Home");
    await page.keyboard.type("not", { delay: 60 });
    expect(await activeLabel(page)).toBe("noto-nastaliq");
    await page.keyboard.press("ArrowDown");
    expect(await activeLabel(page)).toBe("gulzar");
    await page.waitForTimeout(900);
    await page.keyboard.type("t", { delay: 60 });
    expect(await activeLabel(page)).toBe("tazmero");
    await page.keyboard.type("aj", { delay: 60 });
    expect(await activeLabel(page)).toBe("tajawal");
    await page.close();
  });

  it("follows the pointer only when it really moves, not the keyboard's choice under a still pointer", async () => {
    const page = await pickerWithLanguage("ur");
    const box = (await page.locator('[data-key="mirza"]').boundingBox())!;
    const [x, y] = [box.x + 40, box.y + box.height / 2];
    await page.mouse.move(x, y, { steps: 4 });
    expect(await activeLabel(page)).toBe("mirza");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    expect(await activeLabel(page)).toBe("mehr-nastaliq");
    await page.mouse.move(x + 1, y);
    expect(await activeLabel(page)).toBe("mehr-nastaliq");
    await page.mouse.move(x + 6, y);
    expect(await activeLabel(page)).toBe("mirza");
    await page.mouse.click(x + 6, y);
    expect(await page.locator('[role="listbox"]').count()).toBe(0);
    expect(await picker(page).getAttribute("aria-label")).toBe("Font: Mirza");
    await page.close();
  });

  it("closes on Escape without choosing and chooses with Enter", async () => {
    const page = await pickerWithLanguage("ur");
    await page.mouse.move(2, 700);
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Escape");
    expect(await page.locator('[role="listbox"]').count()).toBe(0);
    const state = () =>
      page.evaluate(() => {
        const { value, chosen } = (window as never as { varqel: { picker: { getState(): { value: string; chosen: string[] } } } }).varqel.picker.getState();
        return { value, chosen, focused: document.activeElement?.getAttribute("aria-haspopup") };
      });
    expect(await state()).toEqual({ value: "noto-nastaliq", chosen: [], focused: "listbox" });
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Enter");
    expect(await state()).toEqual({ value: "gulzar", chosen: ["gulzar"], focused: "listbox" });
    expect(await picker(page).getAttribute("aria-label")).toBe("Font: Gulzar");
    await page.close();
  });

  it("marks a font that is not installed and offers no font management in the Web edition", async () => {
    const page = await web.newPage();
    await page.waitForFunction(() => "varqel" in window);
    await page.evaluate(() => (window as never as { varqel: { picker: { setState(s: object): void } } }).varqel.picker.setState({ value: "old-font_name" }));
    expect(await picker(page).getAttribute("aria-label")).toBe("Font: Old Font Name (not installed)");
    expect(await picker(page).getAttribute("class")).toContain("font-picker--missing");
    await picker(page).click();
    expect(await page.getByText("Add or remove fonts…").count()).toBe(0);
    await page.close();
  });
});

describe("missing-fonts banner and the Fonts command in the Web edition", () => {
  it("names two missing fonts with and, has no Add Font… button, and Fonts… is disabled", async () => {
    const page = await web.newPage();
    await page.waitForFunction(() => "varqel" in window);
    const enabled = await page.evaluate(() => {
      const { doc, isCommandEnabled } = (window as never as { varqel: { doc: { setState(s: object): void; getState(): { pages: { frames: object[] }[] } }; isCommandEnabled(id: string): boolean } }).varqel;
      const pages = doc.getState().pages;
      const frame = pages[0].frames[0] as { id: string };
      doc.setState({
        pages: [{ ...pages[0], frames: [{ ...frame, fontKey: "zeta-sans" }, { ...frame, id: "second", fontKey: "user:Amiri Bold" }] }],
      });
      return isCommandEnabled("format.fonts");
    });
    expect(enabled).toBe(false);
    const banner = page.getByTestId("missing-fonts-banner");
    expect(await banner.textContent()).toContain(
      "This document uses Amiri Bold and Zeta Sans, which aren't installed. Showing Noto Nastaliq Urdu instead.",
    );
    expect(await banner.getByText("Add Font…").count()).toBe(0);
    await banner.getByRole("button", { name: "Hide this message" }).click();
    expect(await page.getByTestId("missing-fonts-banner").count()).toBe(0);
    await page.close();
  });
});
