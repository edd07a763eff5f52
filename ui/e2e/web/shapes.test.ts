// Shapes, the object bar, the colour dialog and Page Setup in the built Web edition, in Chromium,
// driven through the menus and controls a user has.
import { readFileSync } from "node:fs";
import type { Download, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { smallAvifBase64 } from "../fixtures/pictures";
import { startWebEdition, type WebEdition } from "../support/browser";
import { shapeGrid, shapeGridArea } from "../support/shapeGrid";

const top = new URL("../../../", import.meta.url).pathname;
const goldenPath = `${top}tests/shapes/golden-25-shapes.png`;
const compareSource = readFileSync(new URL("../support/comparePictures.js", import.meta.url), "utf8");

let web: WebEdition;
beforeAll(async () => {
  web = await startWebEdition();
});
afterAll(async () => {
  await web?.close();
});

type Json = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any

const bar = '[data-testid="object-bar"]';

function row(page: Page, label: string) {
  const exact = new RegExp(`^${label.replace(/[.*+?^${}()|[\]\\/]/g, "\\$&")}$`);
  return page.locator(".menu-content:visible .menu-row").filter({ has: page.locator(".menu-label", { hasText: exact }) });
}

async function choose(page: Page, ...path: string[]): Promise<void> {
  await page.locator(".menu-trigger", { hasText: path[0] }).click();
  await page.locator(`[data-menu="${path[0]}"]`).waitFor();
  for (const label of path.slice(1, -1)) await row(page, label).hover();
  await row(page, path[path.length - 1]).click();
}

async function freshPage(): Promise<Page> {
  const page = await web.newPage();
  await page.locator(".page").first().waitFor();
  return page;
}

async function setField(page: Page, label: string, value: string | number): Promise<void> {
  const field = page.locator(`${bar} input[aria-label="${label}"]`);
  await field.fill(String(value));
  await field.press("Enter");
}

/** The document as File ▸ Download a Copy saves it. */
async function savedDocument(page: Page): Promise<Json> {
  const [download] = (await Promise.all([page.waitForEvent("download"), choose(page, "File", "Download a Copy (.vqm)…")])) as [Download, void];
  const path = await download.path();
  return JSON.parse(readFileSync(path!, "utf8"));
}

/** The comparison of two pictures inside the page (see comparePictures.js). */
function comparePictures(page: Page, first: string, second: string): Promise<Json> {
  return page.evaluate(`(async function () { ${compareSource} })(${JSON.stringify(first)}, ${JSON.stringify(second)}, null)`);
}

const shapes = (doc: Json) => (doc.pages[0].frames as Json[]).filter((frame) => frame.kind === "shape");

async function insertShape(page: Page, label: string): Promise<void> {
  const before = await page.locator(".page .frame-shape").count();
  await choose(page, "Insert", "Shape", label);
  await page.locator(".page .frame-shape").nth(before).waitFor();
}

async function undo(page: Page): Promise<void> {
  await page.locator("#document-canvas").focus();
  await page.keyboard.press("Control+z");
}

describe("shapes inserted from the menu", () => {
  it("lays out all 25 like the golden screenshot", async () => {
    const page = await freshPage();
    await page.setViewportSize({ width: 1280, height: 1400 });
    for (const place of shapeGrid) {
      await insertShape(page, place.label);
      await setField(page, "W", place.width);
      await setField(page, "H", place.height);
      await setField(page, "X", place.x);
      await setField(page, "Y", place.y);
    }
    const saved = shapes(await savedDocument(page));
    expect(saved.map((frame) => [frame.x, frame.y, frame.width, frame.height])).toEqual(
      shapeGrid.map((place) => [place.x, place.y, place.width, place.height]),
    );
    // Selecting the main frame (below the shapes) leaves no handles on the page.
    const box = (await page.locator(".page").first().boundingBox())!;
    await page.mouse.click(box.x + 400, box.y + 1000);
    await page.locator(".frame-handle").first().waitFor({ state: "detached" });
    await choose(page, "View", "Print Preview");
    await page.evaluate(() => document.getElementById("document-canvas")!.scrollTo(0, 0));
    const shown = (await page.locator(".page").first().boundingBox())!;
    const shot = await page.screenshot({
      clip: { x: shown.x + shapeGridArea.x, y: shown.y + shapeGridArea.y, width: shapeGridArea.width, height: shapeGridArea.height },
    });
    if (process.env.VARQEL_WRITE_GOLDEN) (await import("node:fs")).writeFileSync(goldenPath, shot);
    const golden = `data:image/png;base64,${readFileSync(goldenPath).toString("base64")}`;
    const result = await comparePictures(page, `data:image/png;base64,${shot.toString("base64")}`, golden);
    expect(result.sizes).toEqual([700, 650, 700, 650]);
    expect(result.differing, JSON.stringify(result.worst)).toBe(0);
    await page.close();
  });

  it("stretches a heart to 300 × 100 into a wide, flat heart", async () => {
    const page = await freshPage();
    await insertShape(page, "Heart");
    await setField(page, "W", 300);
    await setField(page, "H", 100);
    const drawn = (await page.locator(".page .frame-shape path").boundingBox())!;
    expect(drawn.width).toBeCloseTo(300, 0);
    expect(drawn.height).toBeCloseTo(100, 0);
    await page.close();
  });
});

describe("the object bar", () => {
  async function openColorDialog(page: Page, title: string) {
    await page.locator(`${bar} button[aria-label="${title}"]`).click();
    return page.locator('[data-testid="color-dialog"]');
  }

  it("applies a typed colour, refuses a colour out of range, and undoes each change on its own", async () => {
    const page = await freshPage();
    await insertShape(page, "Rectangle");
    let dialog = await openColorDialog(page, "Fill color");
    await dialog.locator('input[type="text"]').fill("rgb(300,0,0)");
    await expect.poll(() => dialog.getByRole("button", { name: "Apply color" }).isDisabled()).toBe(true);
    await expect.poll(() => dialog.getByRole("alert").innerText()).toBe("Enter a valid color, such as #87633e.");
    await dialog.locator('input[type="text"]').fill("ABC");
    await dialog.getByRole("button", { name: "Apply color" }).click();
    await expect.poll(() => page.locator(".page .frame-shape path").getAttribute("fill")).toBe("#aabbcc");
    // The focus is back on the button that opened the dialog.
    expect(await page.evaluate(() => document.activeElement?.getAttribute("aria-label"))).toBe("Fill color");

    // A swatch is marked when it is the chosen colour; No fill keeps the shape visible with an outline.
    dialog = await openColorDialog(page, "Fill color");
    await dialog.getByRole("button", { name: "Blue #2563eb" }).click();
    expect(await dialog.getByRole("button", { name: "Blue #2563eb" }).getAttribute("aria-pressed")).toBe("true");
    await dialog.getByRole("button", { name: /^No fill/ }).click();
    await dialog.getByRole("button", { name: "Apply color" }).click();
    await expect.poll(() => page.locator(".page .frame-shape path").getAttribute("stroke")).toBe("#aabbcc");
    const path = page.locator(".page .frame-shape path");
    expect([await path.getAttribute("fill"), await path.getAttribute("stroke-width")]).toEqual(["none", "2"]);

    const width = page.locator(`${bar} input[aria-label="W"]`);
    await setField(page, "W", 10);
    await expect.poll(() => width.inputValue()).toBe("40");
    await undo(page);
    await expect.poll(() => width.inputValue()).toBe("220");
    await undo(page);
    await expect.poll(() => path.getAttribute("fill")).toBe("#aabbcc");
    await page.close();
  });

  it("duplicates a shape flush with the right edge 20 px lower, and changes its kind", async () => {
    const page = await freshPage();
    await insertShape(page, "Ellipse");
    await setField(page, "X", 634);
    await page.locator(bar).getByRole("button", { name: "Duplicate" }).click();
    await page.locator(".page .frame-shape").nth(1).waitFor();
    await page.locator(`${bar} select[aria-label="Shape type"]`).selectOption({ label: "Diagonal line" });
    const [original, copy] = shapes(await savedDocument(page));
    expect([copy.x, copy.y - original.y, copy.width]).toEqual([634, 20, 160]);
    // A line from a shape without outline is drawn 3 px wide in the old fill.
    expect([copy.shape, copy.borderWidth, copy.borderColor, original.shape]).toEqual(["line", 3, "#5f5f5f", "ellipse"]);
    await page.close();
  });

  it("replaces a picture with an AVIF one that is kept, as PNG, through saving and reopening", async () => {
    const page = await freshPage();
    const chooser = page.waitForEvent("filechooser");
    await choose(page, "Insert", "Picture…");
    const png = Buffer.from(
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==",
      "base64",
    );
    await (await chooser).setFiles({ name: "dot.png", mimeType: "image/png", buffer: png });
    await page.locator(`${bar} button`, { hasText: "Replace…" }).waitFor();
    // Chromium shows a second chooser of one page to Playwright only as the file field it opens.
    await page.locator(`${bar} button`, { hasText: "Replace…" }).click();
    await page.locator('input[type="file"]').setInputFiles({ name: "small.avif", mimeType: "image/avif", buffer: Buffer.from(smallAvifBase64, "base64") });
    await page.waitForFunction(() => (document.querySelector(".frame-picture") as HTMLImageElement | null)?.naturalWidth === 30);
    const saved = await savedDocument(page);
    const picture = (saved.pages[0].frames as Json[]).find((frame) => frame.kind === "image")!;
    expect(String(picture.src).startsWith("data:image/png;base64,")).toBe(true);
    await page.close();
    // Reopened through File ▸ Open From Computer, the picture is still there.
    const reopened = await freshPage();
    const open = reopened.waitForEvent("filechooser");
    await choose(reopened, "File", "Open From Computer…");
    await (await open).setFiles({ name: "replaced.vqm", mimeType: "application/json", buffer: Buffer.from(JSON.stringify(saved)) });
    await reopened.waitForFunction(() => (document.querySelector(".frame-picture") as HTMLImageElement | null)?.naturalWidth === 30);
    await reopened.close();
  });
});

describe("Page Setup", () => {
  async function openPageSetup(page: Page) {
    await choose(page, "File", "Page Setup…");
    return page.locator('[data-testid="page-setup"]');
  }

  it("gives every page A5 landscape, 20 mm margins and Urdu page numbers from 5, undone in one step", async () => {
    const page = await freshPage();
    await choose(page, "Insert", "New Page");
    await page.locator(".page").nth(1).waitFor();
    const dialog = await openPageSetup(page);
    expect(await page.evaluate(() => document.activeElement?.id)).toBe("ps-paper");
    await dialog.locator("#ps-paper").selectOption("a5");
    await dialog.getByRole("button", { name: "Landscape" }).click();
    await dialog.locator("#ps-margin").fill("20");
    await dialog.getByLabel("Bottom centre").check();
    await dialog.locator("#ps-digits").selectOption("persian");
    await dialog.locator("#ps-start").fill("5");
    expect(await dialog.locator("figcaption").innerText()).toBe("A5 · Landscape");
    await dialog.getByRole("button", { name: "OK" }).click();
    await expect.poll(() => page.locator('[aria-label="Page number"]').first().innerText()).toBe("۵");
    const saved = await savedDocument(page);
    expect(saved.pages.map((p: Json) => [p.width, p.height, p.pageNumber])).toEqual([
      [794, 559, { value: 5, style: "persian" }],
      [794, 559, { value: 6, style: "persian" }],
    ]);
    for (const p of saved.pages) {
      expect(p.margin).toBeCloseTo(75.59, 2);
      const main = (p.frames as Json[]).find((frame) => frame.isPageFrame)!;
      expect([main.x, main.y]).toEqual([p.margin, p.margin]);
    }
    await undo(page);
    await expect.poll(() => page.locator('[aria-label="Page number"]').count()).toBe(0);
    expect((await savedDocument(page)).pages.map((p: Json) => [p.width, p.height])).toEqual([[794, 1123], [794, 1123]]);
    await page.close();
  });

  it("keeps OK disabled for 6 mm margins, a start of 0 and a start of 1.5", async () => {
    const page = await freshPage();
    const dialog = await openPageSetup(page);
    await dialog.getByLabel("Bottom centre").check();
    const ok = dialog.getByRole("button", { name: "OK" });
    for (const [field, value, good] of [["#ps-margin", "6", "20"], ["#ps-start", "0", "1"], ["#ps-start", "1.5", "1"]]) {
      await dialog.locator(field).fill(value);
      expect(await ok.isDisabled(), `${field} ${value}`).toBe(true);
      expect(await dialog.getByRole("alert").innerText()).toBe(
        "Use margins that leave at least 100 px of writing space, and a whole starting number.",
      );
      await dialog.locator(field).fill(good);
      expect(await ok.isDisabled(), `${field} ${good}`).toBe(false);
    }
    await page.close();
  });

  it.each([
    [1123, 794, "A4 · Landscape"],
    [1000, 1000, "A4 · Portrait"],
  ])("opens on a %i × %i document as %s", async (width, height, caption) => {
    const page = await freshPage();
    const doc = { version: 1, pages: [{ id: "page-1", width, height, frames: [] }] };
    const open = page.waitForEvent("filechooser");
    await choose(page, "File", "Open From Computer…");
    await (await open).setFiles({ name: "sized.vqm", mimeType: "application/json", buffer: Buffer.from(JSON.stringify(doc)) });
    await page.waitForFunction((w) => (document.querySelector(".page") as HTMLElement | null)?.style.width === `${w}px`, width);
    const dialog = await openPageSetup(page);
    expect(await dialog.locator("figcaption").innerText()).toBe(caption);
    expect(await dialog.locator("#ps-paper").inputValue()).toBe("a4");
    await page.close();
  });
});
