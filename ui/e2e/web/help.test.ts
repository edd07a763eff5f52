// Help topics, the Getting Started Tour, the About box and the splash screen in the built Web
// edition, in Chromium.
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

async function choose(page: Page, menu: string, item: string): Promise<void> {
  await page.locator(".menu-trigger", { hasText: menu }).click();
  await page.locator(`[data-menu="${menu}"] .menu-row`, { hasText: item }).click();
}

const helpWindow = (page: Page) => page.getByTestId("help-window");
const topicIds = (page: Page) => page.locator(".help-topic-list button").evaluateAll((buttons) => buttons.map((b) => b.getAttribute("data-topic")));
const tour = (page: Page) => page.getByRole("dialog", { name: "Getting Started Tour" });
/** The preferences of a new profile; a reload keeps what the program stored since. */
const firstPrefs = async (page: Page, prefs: object): Promise<void> => {
  await page.addInitScript((text) => localStorage.getItem("varqel.prefs.v1") ?? localStorage.setItem("varqel.prefs.v1", text), JSON.stringify(prefs));
};
const storedPrefs = (page: Page) => page.evaluate(() => JSON.parse(localStorage.getItem("varqel.prefs.v1") ?? "{}"));

describe("help topics", () => {
  it("opens at the right with the search focused, finds topics in both spellings and stays open on outside clicks", async () => {
    const page = await web.newPage();
    await page.setViewportSize({ width: 1280, height: 860 });
    await choose(page, "Help", "Help Topics…");
    const box = (await helpWindow(page).boundingBox())!;
    expect(Math.round(box.x + box.width)).toBe(1280 - 24);
    expect(Math.round(box.y)).toBe(84);
    expect(await topicIds(page)).toHaveLength(13);
    expect(await page.evaluate(() => document.activeElement?.getAttribute("placeholder"))).toBe("Search help…");

    const search = helpWindow(page).getByPlaceholder("Search help…");
    for (const [query, expected] of [
      ["كشيدہ", ["fonts", "align"]], // Arabic kaf and yeh
      ["غَزل", ["poetry", "files"]], // with a zabar
      ["couplet", ["poetry"]],
    ] as const) {
      await search.fill(query);
      expect(await topicIds(page), query).toEqual(expected);
    }
    await search.fill("qqxxzz");
    await expect.poll(() => helpWindow(page).locator(".help-nothing").textContent()).toBe("Nothing found");

    await page.mouse.click(400, 500); // on the page, outside the window
    expect(await helpWindow(page).isVisible()).toBe(true);
    await page.close();
  });

  it("shows shortcuts from the registry and runs a topic's command", async () => {
    const page = await web.newPage();
    await choose(page, "Help", "Help Topics…");
    const article = helpWindow(page).locator(".help-article");
    expect(await article.textContent()).toContain("File ▸ Save (Ctrl+S)");
    await helpWindow(page).locator("[data-topic=shortcuts]").click();
    const rows = await article.locator("tr").evaluateAll((trs) => trs.map((tr) => [...tr.querySelectorAll("td")].map((td) => td.textContent)));
    expect(rows).toContainEqual(["Save", "Ctrl+S"]);
    expect(rows.every(([, keys]) => !!keys)).toBe(true);
    expect(rows.map(([label]) => label)).not.toContain("Help Topics");

    await helpWindow(page).locator("[data-topic=start]").click();
    await article.getByRole("button", { name: "Getting Started Tour" }).click();
    await tour(page).waitFor();
    expect(await helpWindow(page).count()).toBe(0);
    await page.close();
  });

  it("switches to Urdu, right to left in Naskh, and keeps it after a restart", async () => {
    const page = await web.newPage();
    await choose(page, "Help", "Help Topics…");
    await helpWindow(page).getByRole("button", { name: "اردو" }).click();
    const title = helpWindow(page).locator(".help-article h3");
    await expect.poll(() => title.textContent()).toBe("آغاز");
    const look = () =>
      title.evaluate((element) => ({ dir: getComputedStyle(element).direction, font: getComputedStyle(element).fontFamily }));
    expect(await look()).toMatchObject({ dir: "rtl", font: expect.stringContaining("Noto Naskh Arabic") });
    expect(await helpWindow(page).getByPlaceholder("تلاش کیجیے…").count()).toBe(1);
    expect((await storedPrefs(page)).helpLang).toBe("ur");

    await page.reload();
    await choose(page, "Help", "Help Topics…");
    await expect.poll(() => title.textContent()).toBe("آغاز");
    expect(await look()).toMatchObject({ dir: "rtl" });
    await page.close();
  });
});

describe("the Getting Started Tour", () => {
  it("starts by itself on a first start, follows the keys, finishes once and never comes back", async () => {
    const page = await web.newPage((p) => firstPrefs(p, { splash: false }), { welcome: true });
    await tour(page).waitFor({ timeout: 5000 });
    const counter = tour(page).locator(".tour-counter");
    expect(await counter.textContent()).toBe("1 / 11");
    expect(await tour(page).locator("h2").textContent()).toBe("Welcome to Varqel");

    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("Enter");
    expect(await counter.textContent()).toBe("3 / 11");
    expect(await tour(page).locator("h2").textContent()).toBe("Typing language");
    // The ring stands 6 pixels outside the toolbar's language box.
    await expect
      .poll(async () => {
        const target = (await page.locator("[data-tour=language]").boundingBox())!;
        const ring = (await page.locator(".tour-ring").boundingBox())!;
        return [ring.x - target.x, ring.y - target.y, ring.width - target.width, ring.height - target.height].map(Math.round);
      })
      .toEqual([-6, -6, 12, 12]);
    await page.keyboard.press("ArrowLeft");
    expect(await counter.textContent()).toBe("2 / 11");

    for (let step = 3; step <= 11; step += 1) await page.keyboard.press("ArrowRight");
    expect(await counter.textContent()).toBe("11 / 11");
    expect(await tour(page).getByRole("button", { name: "Finish" }).evaluate((b) => b === document.activeElement)).toBe(true);
    expect(await tour(page).getByRole("button", { name: "Close" }).count()).toBe(1);
    await page.keyboard.press("Enter");
    await tour(page).waitFor({ state: "detached" });
    expect((await storedPrefs(page)).tourSeen).toBe(true);

    await page.reload();
    await page.waitForSelector(".text-frame-edit");
    await page.waitForTimeout(1500);
    expect(await tour(page).count()).toBe(0);
    await page.close();
  });

  it("leaves out the language step when the toolbar has no language box", async () => {
    const page = await web.newPage();
    await page.locator("[data-tour=language]").evaluate((element) => element.removeAttribute("data-tour"));
    await choose(page, "Help", "Getting Started Tour");
    expect(await tour(page).locator(".tour-counter").textContent()).toBe("1 / 10");
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowRight");
    expect(await tour(page).locator("h2").textContent()).toBe("Font and size");
    await tour(page).getByRole("button", { name: "Skip tour" }).click();
    await tour(page).waitFor({ state: "detached" });
    await page.close();
  });
});

describe("the About box", () => {
  it("names the Web edition and copies the e-mail address", async () => {
    const page = await web.newPage();
    await page.context().grantPermissions(["clipboard-read", "clipboard-write"], { origin: web.baseUrl });
    await choose(page, "Help", "About Varqel…");
    const about = page.getByTestId("about-dialog");
    expect(await about.getByRole("heading").textContent()).toBe("About Varqel Multiplatform");
    expect(await about.textContent()).toContain("Version 4.0.12 · Web edition");
    expect(await about.textContent()).toContain("that runs in your web browser");
    expect(await about.getByRole("button", { name: "OK" }).evaluate((b) => b === document.activeElement)).toBe(true);
    for (const art of ["/urdu/about-name.svg", "/urdu/about-by.svg", "/logo-mark.png"]) {
      const loaded = await about.locator(`img[src="${art}"]`).evaluate((img: HTMLImageElement) => img.complete && img.naturalWidth > 0);
      expect(loaded, art).toBe(true);
    }

    const copy = about.getByRole("button", { name: "Copy e-mail address" });
    await copy.click();
    await expect.poll(() => copy.textContent()).toBe("✓ Copied");
    expect(await about.getByRole("status").textContent()).toBe("E-mail address copied");
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe("hello@varqel.org");
    await expect.poll(() => copy.textContent(), { timeout: 3000 }).toBe("Copy");
    await page.close();
  });

  it("says it couldn't copy when the clipboard and the copy command both refuse", async () => {
    const page = await web.newPage((p) =>
      p.addInitScript(() => {
        Object.defineProperty(navigator, "clipboard", { value: { writeText: () => Promise.reject(new Error("denied")) } });
        document.execCommand = () => false;
      }),
    );
    await choose(page, "Help", "About Varqel…");
    const copy = page.getByRole("button", { name: "Copy e-mail address" });
    await copy.click();
    await expect.poll(() => copy.textContent()).toBe("Couldn't copy");
    await page.close();
  });
});

describe("the splash screen", () => {
  const splash = (page: Page) => page.getByRole("dialog", { name: "Varqel Multiplatform — starting" });
  const seenTour = (p: Page) => firstPrefs(p, { tourSeen: true });

  it("shows at start and is gone after its time", async () => {
    const page = await web.newPage(seenTour, { welcome: true });
    await splash(page).waitFor();
    const shown = Date.now();
    expect(await splash(page).textContent()).toContain("4.0.12");
    await splash(page).waitFor({ state: "detached", timeout: 6000 });
    expect(Date.now() - shown).toBeGreaterThan(2000);
    await page.close();
  });

  it("closes on a click, and on a shortcut that still acts", async () => {
    const page = await web.newPage(seenTour, { welcome: true });
    await splash(page).waitFor();
    await splash(page).click();
    expect(await splash(page).count()).toBe(0);

    const other = await web.newPage(seenTour, { welcome: true });
    await splash(other).waitFor();
    const zoom = other.getByTitle("Zoom level — click for actual size (100%)");
    expect(await zoom.textContent()).toBe("100%");
    await other.keyboard.press("Control+Equal");
    expect(await splash(other).count()).toBe(0);
    expect(await zoom.textContent()).toBe("110%");
    await page.close();
    await other.close();
  });
});
