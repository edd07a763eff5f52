// The picture PDF in the Web edition: a document the vector writer cannot draw (bold text, a page
// number) is downloaded as one 288-dpi JPEG per page that shows what the screen shows, with one
// credit mark, and its words can be found only when the fonts are embedded.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { pageSizes, poppler } from "../../src/output/pdf/popplerTestKit";
import type { WebEdition } from "../support/browser";
import { boxesAgree, measureInk } from "../support/ink";
import { openDocumentFile, runCommand, savedTextFrame, startWithDocumentFile, type WebEditionWithFile } from "../support/webDocument";

const urduLine = "سال 2024 میں ہم نے یہ کتاب لکھی";

const documentFile = {
  version: 1,
  pages: [
    {
      id: "page-1", width: 794, height: 1123, pageNumber: { value: 1, style: "decimal" },
      frames: [
        savedTextFrame("main-1", urduLine),
        savedTextFrame("bold-1", "Report", { isPageFrame: false, x: 100, y: 600, width: 500, height: 80, fontKey: "noto-naskh", lang: "en", dir: "ltr", align: "left", bold: true }),
      ],
    },
    { id: "page-2", width: 794, height: 1123, frames: [savedTextFrame("main-2", "اردو زبان")] },
  ],
};

let web: WebEdition;
let folder: string;
let started: WebEditionWithFile;

beforeAll(async () => {
  started = await startWithDocumentFile("Report.vqm", documentFile);
  ({ web, folder } = started);
});
afterAll(async () => {
  await started?.close();
});

async function openReport(embedFonts: boolean): Promise<Page> {
  const page = await web.newPage(async (p) => {
    await p.addInitScript((embed) => {
      const stored = JSON.parse(localStorage.getItem("varqel.prefs.v1") ?? "{}");
      localStorage.setItem("varqel.prefs.v1", JSON.stringify({ ...stored, pdfEmbedFonts: embed }));
    }, embedFonts);
  });
  await page.setViewportSize({ width: 1280, height: 1400 });
  await openDocumentFile(page, join(folder, "Report.vqm"), 2);
  await page.waitForTimeout(500);
  return page;
}

async function exportedPdf(page: Page, name: string): Promise<string> {
  // File ▸ Export PDF… opens the print dialog; its Export PDF… button makes the file.
  await runCommand(page, "file.exportPdf");
  const button = page.locator("[data-testid=print-dialog] button", { hasText: "Export PDF…" });
  const [download] = await Promise.all([page.waitForEvent("download", { timeout: 60_000 }), button.click()]);
  expect(download.suggestedFilename()).toBe("Report.pdf");
  const path = join(folder, name);
  await download.saveAs(path);
  // The dialog says so and closes a moment later, leaving the page as it was.
  await page.locator("[data-testid=print-dialog]").waitFor({ state: "detached", timeout: 10_000 });
  return path;
}

function pageAt96(pdf: string): string {
  const out = join(folder, "page");
  execFileSync("pdftoppm", ["-r", "96", "-f", "1", "-l", "1", "-singlefile", "-png", pdf, out]);
  return "data:image/png;base64," + readFileSync(out + ".png").toString("base64");
}

/** Pixels of the PDF's solid grey credit mark inside a box of the page, at 96 dpi. */
function markPixels(page: Page, png: string, box: { left: number; top: number; right: number; bottom: number }): Promise<number> {
  return page.evaluate(
    async ([src, b]) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      const c = document.createElement("canvas");
      c.width = image.naturalWidth;
      c.height = image.naturalHeight;
      const ctx = c.getContext("2d")!;
      ctx.drawImage(image, 0, 0);
      const data = ctx.getImageData(b.left, b.top, b.right - b.left, b.bottom - b.top).data;
      let grey = 0;
      for (let i = 0; i < data.length; i += 4) if (Math.abs(data[i] - 166) < 24 && data[i] === data[i + 1] && data[i + 1] === data[i + 2]) grey++;
      return grey;
    },
    [png, box] as const,
  );
}

describe("the picture PDF in the Web edition", () => {
  it("holds one 2382 × 3369 JPEG per A4 page, agrees with the screen, carries one credit mark and the words", async () => {
    const page = await openReport(true);
    const pdf = await exportedPdf(page, "with-fonts.pdf");
    expect(pageSizes(pdf)).toEqual(["595.5 x 842.25", "595.5 x 842.25"]);
    const images = poppler("pdfimages", "-list", pdf).trim().split("\n").slice(2).map((line) => line.trim().split(/\s+/));
    expect(images.map((cols) => [cols[0], cols[3], cols[4], cols[8]])).toEqual([
      ["1", "2382", "3369", "jpeg"],
      ["2", "2382", "3369", "jpeg"],
    ]);
    const words = poppler("pdftotext", "-raw", pdf, "-").replace(/[\u202a-\u202e]/g, "");
    expect(words.split(/\s+/).filter(Boolean)).toEqual([...urduLine.split(" "), "Report", "اردو", "زبان"]);

    // the page on screen at 100 % and the PDF at 96 dpi, the mark's grey lighter than ink
    const shot = await page.locator(".page[data-page-id=page-1]").screenshot();
    const screen = await measureInk(page, { dataUrl: "data:image/png;base64," + shot.toString("base64") });
    const png = pageAt96(pdf);
    const printed = await measureInk(page, { dataUrl: png });
    expect([printed.width, printed.height]).toEqual([794, 1123]);
    expect(boxesAgree(printed.box, screen.box, 1)).toBe(true);
    expect(printed.bands.length).toBe(screen.bands.length);
    printed.bands.forEach(([top, bottom], i) => {
      expect(Math.abs(top - screen.bands[i][0])).toBeLessThanOrEqual(1);
      expect(Math.abs(bottom - screen.bands[i][1])).toBeLessThanOrEqual(1);
    });
    // with a page number the mark stands at the left of the foot, and only there
    expect(await markPixels(page, png, { left: 28, top: 1086, right: 275, bottom: 1111 })).toBeGreaterThan(200);
    expect(await markPixels(page, png, { left: 300, top: 1080, right: 794, bottom: 1123 })).toBe(0);
    await page.close();
  });

  it("without Embed fonts holds the pictures and the mark but no text", async () => {
    const page = await openReport(false);
    const pdf = await exportedPdf(page, "no-fonts.pdf");
    expect(poppler("pdftotext", pdf, "-").trim()).toBe("");
    expect(poppler("pdffonts", pdf).split("\n").slice(2).filter(Boolean)).toEqual([]);
    expect(poppler("pdfimages", "-list", pdf).trim().split("\n").slice(2)).toHaveLength(2);
    await page.close();
  });
});
