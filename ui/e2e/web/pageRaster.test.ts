// Page pictures in Chromium: the picture of a page shows what the screen shows at 100 %, without
// the editing marks, and the fallback drawing keeps the lines and frames where they are.
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { WebEdition } from "../support/browser";
import { startTypesettingPage } from "../support/harness";
import { boxesAgree, measureInk, type Ink } from "../support/ink";

const mainText = "سال 2024 میں ہم نے یہ کتاب لکھی\nاردو زبان کی ایک نئی کتاب";

let web: WebEdition;
let page: Page;

beforeAll(async () => {
  web = await startTypesettingPage();
  page = await web.newPage();
  await page.setViewportSize({ width: 1000, height: 1300 });
  await page.waitForSelector(".text-frame-edit");
  await page.evaluate((text) => {
    const { doc } = (window as any).varqel;
    (window as any).varqel.stopPageFlow();
    const st = doc.getState();
    const p = st.pages[0];
    const f = p.frames[0];
    st.updateFrame(p.id, f.id, { fontKey: "noto-nastaliq", fontSize: 28, lineHeight: 1.7, align: "right" });
    st.setFrameContent(p.id, f.id, text);
    doc.setState((s: any) => ({
      pages: s.pages.map((pg: any) => ({
        ...pg,
        pageNumber: { value: 7, style: "decimal" },
        frames: [
          ...pg.frames,
          {
            ...pg.frames[0], id: "bold-frame", isPageFrame: false, x: 120, y: 600, width: 400, height: 120,
            text: "Bold words", html: "<div>Bold words</div>", fontKey: "noto-naskh", fontSize: 30, lang: "en",
            dir: "ltr", align: "left", bold: true, color: "#8b1a1a", fill: "#fdf3d7", borderWidth: 2, borderColor: "#1a1714",
          },
        ],
      })),
      selectedFrameId: null,
    }));
  }, mainText);
  await page.evaluate(() => document.fonts.ready);
  await page.waitForTimeout(500);
});
afterAll(async () => {
  await web?.close();
});

const renderAtOne = `const [c] = await window.varqel.renderPages(1); return c;`;

async function screenInk(): Promise<Ink> {
  const shot = await page.locator(".page").first().screenshot();
  return measureInk(page, { dataUrl: "data:image/png;base64," + shot.toString("base64") });
}

describe("page pictures", () => {
  it("at scale 1 agree with the page on screen within a pixel, and at scale 3 are three times the size", async () => {
    const screen = await screenInk();
    const picture = await measureInk(page, { expression: renderAtOne });
    expect([picture.width, picture.height]).toEqual([794, 1123]);
    // the main frame's lines, the bold frame in its border, and the page number
    expect(picture.bands.length).toBe(3);
    expect(Math.abs(picture.dark - screen.dark) / screen.dark).toBeLessThan(0.03);
    expect(boxesAgree(picture.box, screen.box, 1)).toBe(true);
    expect(picture.bands.length).toBe(screen.bands.length);
    picture.bands.forEach(([top, bottom], i) => {
      expect(Math.abs(top - screen.bands[i][0])).toBeLessThanOrEqual(1);
      expect(Math.abs(bottom - screen.bands[i][1])).toBeLessThanOrEqual(1);
    });
    const large = await page.evaluate(async () => {
      const [c] = await (window as any).varqel.renderPages(3);
      return [c.width, c.height];
    });
    expect(large).toEqual([2382, 3369]);
    expect(await page.evaluate(() => document.body.classList.contains("varqel-exporting"))).toBe(false);
  });

  it("leave out the selected frame's handles and outline, the margin guide and the preview's credit mark", async () => {
    await page.evaluate(() => {
      (window as any).varqel.doc.getState().selectFrame("bold-frame");
      (window as any).varqel.view.getState().setViewMode("preview");
    });
    await page.waitForSelector(".frame-handle");
    const blue = await page.evaluate(async () => {
      const [c] = await (window as any).varqel.renderPages(1);
      const data = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
      let handles = 0;
      let mark = 0;
      for (let i = 0; i < data.length; i += 4) {
        // the handles' blue #3b82f6, and the preview mark's solid grey #a6a6a6
        if (data[i + 2] > 200 && data[i] < 90 && data[i + 1] < 160) handles++;
        if (data[i] === 166 && data[i + 1] === 166 && data[i + 2] === 166) mark++;
      }
      return { handles, mark };
    });
    expect(blue).toEqual({ handles: 0, mark: 0 });
    expect(await page.locator(".frame-handle").count()).toBeGreaterThan(0);
    await page.evaluate(() => {
      (window as any).varqel.doc.getState().selectFrame(null);
      (window as any).varqel.view.getState().setViewMode("edit");
    });
  });

  it("drawn by html2canvas-pro instead keep the lines and the frames in place", async () => {
    const svgWay = await measureInk(page, { expression: renderAtOne });
    const fallback = await measureInk(page, {
      expression: `window.varqel.rasterSwitches.forceFallback = true;
        try { const [c] = await window.varqel.renderPages(1); return c; }
        finally { window.varqel.rasterSwitches.forceFallback = false; }`,
    });
    expect(fallback.bands.length).toBe(svgWay.bands.length);
    fallback.bands.forEach(([top], i) => expect(Math.abs(top - svgWay.bands[i][0])).toBeLessThanOrEqual(4));
    expect(boxesAgree(fallback.box, svgWay.box, 4)).toBe(true);
  });

  it("of a page index that does not exist are refused when no page is left", async () => {
    const answer = await page.evaluate(() => (window as any).varqel.renderPages(1, [5]).then(() => "drawn", (e: Error) => e.message));
    expect(answer).toBe("No pages to export.");
  });
});

describe("pages drawn together", () => {
  it("each keep their own size and show what the page drawn alone shows, nothing of their neighbours", async () => {
    await page.evaluate(() => {
      const { doc } = (window as any).varqel;
      const frame = (doc.getState().pages[0].frames as any[])[0];
      const text = (id: string, words: string, place: object) => ({
        ...frame, id, isPageFrame: false, text: words, html: `<div>${words}</div>`, fontKey: "noto-naskh", fontSize: 30,
        lang: "en", dir: "ltr", align: "left", bold: false, fill: undefined, borderWidth: 0, ...place,
      });
      doc.setState({
        pages: [
          // its last frame runs past the foot of the page, onto where the next page stands in the picture
          { id: "tall", width: 794, height: 1123, frames: [frame, text("past-foot", "Past the foot", { x: 80, y: 1060, width: 600, height: 200, fontSize: 60 })] },
          { id: "wide", width: 1123, height: 794, frames: [text("wide-words", "Landscape words", { x: 700, y: 90, width: 380, height: 80 })] },
          { id: "last", width: 794, height: 1123, frames: [text("last-words", "Last page", { x: 60, y: 500, width: 400, height: 80 })] },
        ],
        selectedFrameId: null,
      });
    });
    await page.waitForFunction(() => document.querySelectorAll(".page-scroll > .page").length === 3);
    await page.evaluate(() => document.fonts.ready);
    await page.waitForTimeout(300);
    const compared = await page.evaluate(async () => {
      const { renderPages } = (window as any).varqel;
      const together: HTMLCanvasElement[] = await renderPages(1);
      const pixels = (c: HTMLCanvasElement) => c.getContext("2d")!.getImageData(0, 0, c.width, c.height).data;
      const rows: { size: number[]; differing: number; inkRows: number[] }[] = [];
      for (const [i, canvas] of together.entries()) {
        const [alone] = await renderPages(1, [i]);
        const a = pixels(canvas);
        const b = pixels(alone);
        let differing = 0;
        for (let p = 0; p < a.length; p += 4) {
          if (Math.max(Math.abs(a[p] - b[p]), Math.abs(a[p + 1] - b[p + 1]), Math.abs(a[p + 2] - b[p + 2])) > 48) differing++;
        }
        const inkRows: number[] = [];
        for (let y = 0; y < canvas.height; y++) {
          for (let x = 0; x < canvas.width; x++) {
            if (a[(y * canvas.width + x) * 4] < 100) {
              inkRows.push(y);
              break;
            }
          }
        }
        rows.push({ size: [canvas.width, canvas.height], differing, inkRows: [inkRows[0], inkRows[inkRows.length - 1]] });
      }
      return rows;
    });
    expect(compared.map((row) => row.size)).toEqual([[794, 1123], [1123, 794], [794, 1123]]);
    expect(compared.map((row) => row.differing)).toEqual([0, 0, 0]);
    // the landscape page's words stand near its top, and the last page's top is clear of the first page's overflow
    expect(compared[1].inkRows[0]).toBeGreaterThan(80);
    expect(compared[1].inkRows[1]).toBeLessThan(200);
    expect(compared[2].inkRows[0]).toBeGreaterThan(480);
  });
});
