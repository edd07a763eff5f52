// Pictures in the vector PDF, written in Chromium: kinds the PDF library refuses (GIF, SVG, BMP)
// are drawn on a canvas and embedded as PNG instead of vanishing.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Frame, Page } from "../../src/documents/model";
import { pageSizes, poppler, renderFirstPage, savedPdf } from "../../src/output/pdf/popplerTestKit";
import { bundleModule } from "../support/bundle";
import { startWebEdition, type WebEdition } from "../support/browser";

declare global {
  interface Window {
    VarqelPdf: typeof import("../../src/output/pdf/exportPdf");
  }
}

const pictures: Record<string, [string, [number, number, number]]> = {
  gif: ["data:image/gif;base64,R0lGODlhAQABAIAAAP8AAP///ywAAAAAAQABAAACAkQBADs=", [255, 0, 0]],
  bmp: [
    "data:image/bmp;base64,Qk1mAAAAAAAAADYAAAAoAAAABAAAAAQAAAABABgAAAAAADAAAAATCwAAEwsAAAAAAAAAAAAA/wAA/wAA/wAA/wAA/wAA/wAA/wAA/wAA/wAA/wAA/wAA/wAA/wAA/wAA/wAA/wAA",
    [0, 0, 255],
  ],
  svg: [
    "data:image/svg+xml;base64,PHN2ZyB4bWxucz0iaHR0cDovL3d3dy53My5vcmcvMjAwMC9zdmciIHdpZHRoPSIxMCIgaGVpZ2h0PSIxMCI+PHJlY3Qgd2lkdGg9IjEwIiBoZWlnaHQ9IjEwIiBmaWxsPSIjMDBmZjAwIi8+PC9zdmc+",
    [0, 255, 0],
  ],
};

function pictureFrame(id: string, src: string, x: number): Frame {
  return {
    id, x, y: 100, width: 120, height: 80, text: "", fontSize: 16, fontKey: "noto-nastaliq", lang: "ur", dir: "rtl",
    bold: false, italic: false, underline: false, align: "right", color: "#000000", lineHeight: 1.7, letterSpacing: 0,
    fill: "transparent", borderWidth: 0, borderColor: "#e3dccf", isPageFrame: false, kind: "image", src, fit: "cover",
  };
}

let web: WebEdition;
let script: string;

beforeAll(async () => {
  script = await bundleModule("src/output/pdf/exportPdf.ts", "VarqelPdf");
  web = await startWebEdition();
});
afterAll(async () => {
  await web?.close();
});

describe("pictures in the vector PDF", () => {
  it("embeds GIF, BMP and SVG pictures as PNG at their frames' places", async () => {
    const page = await web.newPage();
    await page.addScriptTag({ content: script });
    const kinds = Object.keys(pictures);
    const doc: Page[] = [
      { id: "p", width: 794, height: 1123, frames: kinds.map((kind, i) => pictureFrame(kind, pictures[kind][0], 100 + i * 200)) },
    ];
    const bytes = await page.evaluate(async (pages) => Array.from((await window.VarqelPdf.renderVectorPdf(pages, { embedFonts: false })).bytes), doc);
    const path = savedPdf(new Uint8Array(bytes));
    expect(pageSizes(path)).toEqual(["595.5 x 842.25"]);
    const list = poppler("pdfimages", "-list", path).trim().split("\n").slice(2);
    expect(list).toHaveLength(3);
    const picture = renderFirstPage(path);
    kinds.forEach((kind, i) => {
      const [r, g, b] = picture.pixel(160 + i * 200, 140);
      const [er, eg, eb] = pictures[kind][1];
      expect([Math.abs(r - er), Math.abs(g - eg), Math.abs(b - eb)].every((d) => d < 40), `${kind}: ${[r, g, b]}`).toBe(true);
    });
  });
});
