// The vector PDF and the vector preview on the desktop path (the test host double answering layout_text
// with a layout of the real host): the preview asks for exactly the PDF's layout, and the PDF's
// text layer, built from the words as Chromium lays them out, reads back with poppler.
import { readFileSync } from "node:fs";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { poppler, savedPdf } from "../../src/output/pdf/popplerTestKit";
import type { WebEdition } from "../support/browser";
import { startNastaliqFramePage } from "../support/harness";

const hostText = "سال 2024 میں ہم نے\nیہ کتاب لکھی";
const hostLayout = JSON.parse(readFileSync(new URL("../../src/output/pdf/fixtures/nastaliq-28px-layout.json", import.meta.url), "utf8"));

let web: WebEdition;
let page: Page;

beforeAll(async () => {
  ({ web, page } = await startNastaliqFramePage(hostLayout, hostText));
  await page.waitForTimeout(500);
});
afterAll(async () => {
  await web?.close();
});

// The font bytes stay in the page: carried out with every call they would make each look slow.
function layoutRequests(): Promise<Record<string, unknown>[]> {
  return page.evaluate(() =>
    window.__hostDouble!.callsOf("layout_text").map((args) => {
      const { fontBytes, ...rest } = args;
      return { ...rest, fontBytesLength: (fontBytes as Uint8Array).length };
    }),
  );
}

describe("vector output on the desktop path", () => {
  it("writes the text layer from the laid-out words: the embedded font and the words, digits in order", async () => {
    const bytes = await page.evaluate(async () => {
      const { doc, renderVectorPdf } = (window as any).varqel;
      return Array.from((await renderVectorPdf(doc.getState().pages, { embedFonts: true })).bytes) as number[];
    });
    const path = savedPdf(new Uint8Array(bytes));
    expect(poppler("pdffonts", path)).toMatch(/VQ_noto_nastaliq\s+CID TrueType\s+Identity-H\s+yes/);
    const text = poppler("pdftotext", path, "-");
    for (const word of ["سال", "2024", "میں", "کتاب", "لکھی"]) expect(text).toContain(word);
  });

  const prose = readFileSync(new URL("../fixtures/urdu-prose.txt", import.meta.url), "utf8").split("\n");
  // Lines of single letters hold many more words than the Nastaliq lines round them.
  const letters = "abcdefghijklmnopqrstuvwxyz".repeat(3).split("").join(" ");
  const mixed = "یہ Urdu Press کی کتاب ہے اور سال 2024 میں اس ادارے نے ۱۲۵۰ نئی کتابیں شائع کیں، جن میں English poetry اور تاریخ (history) دونوں شامل تھیں۔";

  async function changeFrame(patch: { text?: string; width?: number }): Promise<void> {
    await page.evaluate(({ text, width }) => {
      const st = (window as any).varqel.doc.getState();
      const [p, f] = [st.pages[0], st.pages[0].frames[0]];
      if (width !== undefined) st.updateFrame(p.id, f.id, { width });
      if (text !== undefined) st.setFrameContent(p.id, f.id, text);
    }, patch);
    await page.waitForTimeout(300);
  }

  // Where the live editor's lines begin, in characters of the frame's text, paragraph starts left out.
  function editorLineStarts(): Promise<number[]> {
    return page.evaluate(() => {
      const editor = document.querySelector(".text-frame-edit")!;
      const range = document.createRange();
      const starts: number[] = [];
      let characters = 0;
      for (const block of Array.from(editor.children)) {
        const node = block.firstChild as Text;
        // Lines are 47.6 px apart; words of one line, Latin among Nastaliq too, are centred a few px apart.
        let lineCentre: number | null = null;
        for (const word of node.data.matchAll(/\S+/g)) {
          range.setStart(node, word.index!);
          range.setEnd(node, word.index! + word[0].length);
          const box = Array.from(range.getClientRects()).find((r) => r.width > 0 && r.height > 0)!;
          const centre = box.top + box.height / 2;
          if (lineCentre !== null && centre > lineCentre + 20) starts.push(characters + Array.from(node.data.slice(0, word.index)).length);
          if (lineCentre === null || centre > lineCentre + 20) lineCentre = centre;
        }
        characters += Array.from(node.data).length + 1;
      }
      return starts;
    });
  }

  /** The layout call of the frame's text that the next vector PDF makes. */
  async function exportedLayoutRequest(): Promise<Record<string, unknown>> {
    const before = (await layoutRequests()).length;
    await page.evaluate(async () => {
      const { doc, renderVectorPdf } = (window as any).varqel;
      await renderVectorPdf(doc.getState().pages, { embedFonts: false });
    });
    return (await layoutRequests())[before];
  }

  // The paragraphs fit in the page's frame, so page flow leaves them where they are.
  it.each([
    ["a long paragraph, a line of letters, digits among Urdu", `${prose[0]}\nکتاب ${letters} دو\nسال 2024 میں اس ادارے نے ۱۲۵۰ نئی کتابیں شائع کیں، جن میں شاعری اور تاریخ دونوں شامل تھیں۔`],
    ["short lines between long ones, English and digits among Urdu", `کتاب\n${mixed}\nسال 2024\n${prose[1].slice(0, 220)}\n۱۲۵۰`],
  ])("asks the host to break the lines where the editor on screen breaks them: %s", async (_case, text) => {
    await changeFrame({ text });
    const shown = await editorLineStarts();
    expect(shown.length).toBeGreaterThan(3);
    const request = await exportedLayoutRequest();
    expect(request.text).toBe(text);
    expect(request.lineBreaks).toEqual(shown);
    await changeFrame({ text: hostText });
  });

  // The page keeps the line starts it measured: a frame of the same text made wider must be measured again.
  it("exported again after the frame is made wider, asks for the lines the editor shows then", async () => {
    const text = `${prose[0]}\n${mixed}`;
    await changeFrame({ text });
    const narrow = await editorLineStarts();
    expect((await exportedLayoutRequest()).lineBreaks).toEqual(narrow);
    await changeFrame({ width: 420 });
    const wide = await editorLineStarts();
    expect(wide.length).toBeGreaterThan(3);
    expect(wide).not.toEqual(narrow);
    const again = await exportedLayoutRequest();
    expect(again).toMatchObject({ text, frameWidth: 420, lineBreaks: wide });
    await changeFrame({ width: 300, text: hostText });
  });

  it("the preview asks the host for the same layout as the PDF and draws its outlines", async () => {
    const before = (await layoutRequests()).length;
    await page.evaluate(() => (window as any).varqel.view.getState().setViewMode("preview"));
    await page.waitForSelector("svg.glyph-svg path.glyph-path");
    const requests = await layoutRequests();
    // the PDF asks for each distinct outline once; the preview draws a path per glyph
    const [{ outlines, ...pdfRequest }, previewRequest] = [requests[0], requests[before]];
    expect(outlines).toBe("table");
    expect(previewRequest).toEqual(pdfRequest);
    expect(previewRequest).toMatchObject({ fontSize: 28, frameWidth: 300, lineHeight: 1.7, pad: 0, top: -3 });
    const paths = await page.locator("svg.glyph-svg path.glyph-path").count();
    expect(paths).toBe(hostLayout.lines.flatMap((l: { glyphs: { path: string }[] }) => l.glyphs).filter((g: { path: string }) => g.path).length);
  });
});
