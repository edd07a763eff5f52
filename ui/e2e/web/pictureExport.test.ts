// Export As Picture in the Web edition, driven through its dialog: post sizes from A4 and from a
// page wider than any picture may be, the background under the page's white, one file per page,
// and a picture on the clipboard.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import type { Download, Page } from "playwright-core";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import type { WebEdition } from "../support/browser";
import { openDocumentFile, runCommand as runCommandIn, savedTextFrame, startWithDocumentFile, type WebEditionWithFile } from "../support/webDocument";

const documentFile = {
  version: 1,
  pages: [
    { id: "page-1", width: 794, height: 1123, frames: [savedTextFrame("f1", "سال 2024 میں ہم نے یہ کتاب لکھی")] },
    { id: "page-2", width: 794, height: 1123, frames: [savedTextFrame("f2", "اردو زبان")] },
    { id: "page-3", width: 10000, height: 800, frames: [savedTextFrame("f3", "ایک بہت چوڑا صفحہ", { width: 9000 })] },
  ],
};

let web: WebEdition;
let folder: string;
let started: WebEditionWithFile;
let page: Page;

beforeAll(async () => {
  started = await startWithDocumentFile("Report.vqm", documentFile);
  ({ web, folder } = started);
});
afterAll(async () => {
  await started?.close();
});

const runCommand = (command: string) => runCommandIn(page, command);

beforeEach(async () => {
  page = await web.newPage();
  await page.setViewportSize({ width: 1280, height: 1000 });
  await openDocumentFile(page, join(folder, "Report.vqm"), 3);
  await runCommand("file.exportPicture");
  await page.getByTestId("picture-preview").waitFor({ timeout: 30_000 });
});

const dialog = () => page.getByTestId("picture-export-dialog");

interface Picture {
  width: number;
  height: number;
  pixels: [number, number, number][];
}

/** The picture's size and its colours at the given points. */
async function readPicture(download: Download, points: [number, number][]): Promise<Picture> {
  const path = join(folder, download.suggestedFilename());
  await download.saveAs(path);
  const type = path.endsWith(".png") ? "image/png" : "image/jpeg";
  return page.evaluate(
    async ([src, at]) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      const c = document.createElement("canvas");
      c.width = image.naturalWidth;
      c.height = image.naturalHeight;
      const ctx = c.getContext("2d")!;
      ctx.drawImage(image, 0, 0);
      const pixels = at.map(([x, y]) => Array.from(ctx.getImageData(x, y, 1, 1).data.slice(0, 3)) as [number, number, number]);
      return { width: c.width, height: c.height, pixels };
    },
    [`data:${type};base64,${readFileSync(path).toString("base64")}`, points] as const,
  );
}

async function exportOne(points: [number, number][]): Promise<[string, Picture]> {
  const [download] = await Promise.all([page.waitForEvent("download"), dialog().getByRole("button", { name: "Export…" }).click()]);
  return [download.suggestedFilename(), await readPicture(download, points)];
}

const near = (a: number[], b: number[], tolerance = 3) => a.every((v, i) => Math.abs(v - b[i]) <= tolerance);

describe("Export As Picture in the Web edition", () => {
  it("makes a 1080 × 1080 Square post of an A4 page, its white taking a light background and a white card on black", async () => {
    const [name, white] = await exportOne([[2, 2], [540, 540]]);
    expect(name).toBe("Report.png");
    expect([white.width, white.height]).toEqual([1080, 1080]);
    expect(white.pixels[0]).toEqual([255, 255, 255]);
    expect(await page.getByText("Saved Report.png (1080 × 1080 px).").count()).toBe(1);

    await runCommand("file.exportPicture");
    await page.getByTestId("picture-preview").waitFor();
    await dialog().getByRole("button", { name: "Cream" }).click();
    // a trimmed page fills the post's height; its white is left and right of the text
    const [, cream] = await exportOne([[2, 2], [1077, 540]]);
    expect(near(cream.pixels[0], [246, 239, 226])).toBe(true);
    expect(near(cream.pixels[1], [246, 239, 226])).toBe(true);

    await runCommand("file.exportPicture");
    await page.getByTestId("picture-preview").waitFor();
    await dialog().getByRole("button", { name: "Black" }).click();
    await dialog().getByRole("button", { name: "Whole page" }).click();
    // the whole A4 page stands in the middle, white on black
    const [, black] = await exportOne([[2, 2], [540, 540], [300, 900]]);
    expect(near(black.pixels[0], [31, 31, 31])).toBe(true);
    expect(black.pixels[2]).toEqual([255, 255, 255]);
  });

  it("writes every page as Report-1.jpg to Report-3.jpg, the 10,000 px page too", async () => {
    await dialog().getByRole("button", { name: "JPEG" }).click();
    await dialog().getByRole("button", { name: "All 3 pages" }).click();
    const downloads: Download[] = [];
    page.on("download", (d) => downloads.push(d));
    await dialog().getByRole("button", { name: "Export…" }).click();
    await page.getByText("Saved 3 pictures (Report-1.jpg …).").waitFor({ timeout: 60_000 });
    expect(downloads.map((d) => d.suggestedFilename())).toEqual(["Report-1.jpg", "Report-2.jpg", "Report-3.jpg"]);
    const wide = await readPicture(downloads[2], []);
    expect([wide.width, wide.height]).toEqual([1080, 1080]);
  });

  it("refuses a typed size over 8000 px and keeps the stored one", async () => {
    await dialog().getByLabel("Size").selectOption("custom");
    await dialog().getByLabel("Width", { exact: true }).fill("20000");
    await dialog().getByText("Use a size from 16 to 8000 pixels.").waitFor();
    expect(await dialog().getByRole("button", { name: "Export…" }).isDisabled()).toBe(true);
    await dialog().getByRole("button", { name: "Page shape" }).click();
    expect(await page.getByText("1600 × 2263 px · PNG").count()).toBe(1);
    const stored = await page.evaluate(() => JSON.parse(localStorage.getItem("varqel.prefs.v1")!).pictureExport);
    expect(stored).toMatchObject({ preset: "custom", customW: 1600, customH: 2263 });
  });

  it("copies the active page's picture to the clipboard as PNG", async () => {
    await page.context().grantPermissions(["clipboard-read", "clipboard-write"], { origin: web.baseUrl });
    await dialog().getByRole("button", { name: "Copy" }).click();
    await page.getByText("Picture copied — paste it into WhatsApp, Facebook or any other app (Ctrl+V).").waitFor({ timeout: 30_000 });
    const copied = await page.evaluate(async () => {
      const [item] = await navigator.clipboard.read();
      const image = await createImageBitmap(await item.getType("image/png"));
      return { types: item.types, size: [image.width, image.height] };
    });
    expect(copied).toEqual({ types: ["image/png"], size: [1080, 1080] });
  });
});
