// What a PDF export leaves alive in Chromium once it is over: nothing of what either writer's
// document held (its pages' content, embedded fonts and page pictures), after a full collection.
import { readFileSync } from "node:fs";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { WebEdition } from "../support/browser";
import { startNastaliqFramePage } from "../support/harness";

const hostLayout = JSON.parse(readFileSync(new URL("../../src/output/pdf/fixtures/nastaliq-28px-layout-table.json", import.meta.url), "utf8"));

let web: WebEdition;
let page: Page;

beforeAll(async () => {
  ({ web, page } = await startNastaliqFramePage(hostLayout, "سال 2024 میں ہم نے\nیہ کتاب لکھی"));
  // every document the library makes from here on, held weakly
  await page.evaluate(() => {
    const w = window as any;
    w.madePdfs = [];
    w.varqel.jsPDF.API.events.push(["initialized", function (this: object) {
      w.madePdfs.push(new WeakRef(this));
    }]);
  });
});
afterAll(async () => {
  await web?.close();
});

describe("a PDF export once it is over", () => {
  it.each([
    ["the vector writer", "vector"],
    ["the picture writer", "picture"],
  ])("lets go of what %s's document held", async (_name, writer) => {
    const size = await page.evaluate(async (which) => {
      const { doc, renderVectorPdf, rasterisePagesToPdf, pageElements } = (window as any).varqel;
      (window as any).madePdfs = [];
      const bytes: Uint8Array =
        which === "vector"
          ? (await renderVectorPdf(doc.getState().pages, { embedFonts: true })).bytes
          : await rasterisePagesToPdf(pageElements(), true);
      return bytes.length;
    }, writer);
    expect(size).toBeGreaterThan(1000);
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("HeapProfiler.collectGarbage");
    await cdp.detach();
    // documents of a page's size (a blank one is a point square) that still hold their pages'
    // content, files, pictures or fonts' tables
    const held = await page.evaluate(() =>
      ((window as any).madePdfs as WeakRef<any>[])
        .map((ref) => ref.deref())
        .filter((pdf) => pdf && pdf.internal.pageSize.getWidth() > 2)
        .filter((pdf) => {
          const fonts = Object.entries(pdf.getFontList() as Record<string, string[]>).flatMap(([name, styles]) =>
            styles.map((style) => pdf.getFont(name, style)),
          );
          return (
            pdf.internal.pages.some((content: unknown[] | undefined) => content?.length) ||
            Object.keys(pdf.internal.vFS ?? {}).length > 0 ||
            Object.keys(pdf.internal.collections).length > 0 ||
            fonts.some((font) => font.metadata)
          );
        }).length,
    );
    expect(held).toBe(0);
  });
});
