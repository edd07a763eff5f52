// Page flow with real Nastaliq and Naskh fonts: a pasted text of about three pages comes back
// whole and in order, every cut falls between words, and no line of a page lies below its frame.
import { readFileSync } from "node:fs";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startTypesettingPage } from "../support/harness";
import type { WebEdition } from "../support/browser";

const prose = readFileSync(new URL("../fixtures/urdu-prose.txt", import.meta.url), "utf8").trimEnd().split("\n");

/** The first paragraphs of the fixture that hold at least this many words. */
function proseOf(words: number): string {
  const out: string[] = [];
  let count = 0;
  for (const paragraph of prose) {
    if (count >= words) break;
    out.push(paragraph);
    count += paragraph.split(" ").length;
  }
  return out.join("\n");
}

let web: WebEdition;
let page: Page;

beforeAll(async () => {
  web = await startTypesettingPage();
});
afterAll(async () => {
  await web?.close();
});

interface FlowedPage {
  text: string;
  frameBottom: number;
  blockBottoms: number[];
}

async function flowedPages(): Promise<FlowedPage[]> {
  return page.evaluate(() =>
    Array.from(document.querySelectorAll<HTMLElement>(".page .text-frame--page")).map((frame) => {
      const editor = frame.querySelector<HTMLElement>(".text-frame-edit")!;
      return {
        text: (window as any).varqel.doc.getState().pages.find((p: any) => p.frames[0].id === editor.dataset.frameId).frames[0].text,
        frameBottom: frame.getBoundingClientRect().bottom,
        blockBottoms: Array.from(editor.children).map((b) => b.getBoundingClientRect().bottom),
      };
    }),
  );
}

// [font, size in px, line height, words pasted]
const cases: [string, number, number, number][] = [
  ["noto-nastaliq", 32, 1.7, 520],
  ["noto-nastaliq", 24, 2.2, 700],
  ["noto-naskh", 20, 1.7, 1500],
  ["noto-naskh", 27, 1.2, 1300],
];

describe("page flow with real fonts", () => {
  it.each(cases)("%s at %i px, line height %f: cuts between words and keeps every line inside the frame", async (fontKey, fontSize, lineHeight, words) => {
    page = await web.newPage();
    await page.waitForSelector(".text-frame-edit");
    const text = proseOf(words);
    await page.evaluate(
      ([key, size, height]) => {
        const { doc } = (window as any).varqel;
        const st = doc.getState();
        st.updateFrame(st.pages[0].id, st.pages[0].frames[0].id, { fontKey: key, fontSize: size, lineHeight: height });
      },
      [fontKey, fontSize, lineHeight] as const,
    );
    await page.evaluate(() => document.fonts.ready);
    const editor = page.locator(".text-frame-edit").first();
    await editor.click();
    await editor.evaluate((el, pasted) => {
      const data = new DataTransfer();
      data.setData("text/plain", pasted);
      el.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
    }, text);
    // settled: the same pages twice, a second apart
    let last = "";
    for (let i = 0; i < 40; i++) {
      await page.waitForTimeout(500);
      const now = JSON.stringify(await page.evaluate(() => (window as any).varqel.doc.getState().pages.map((p: any) => p.frames[0].html)));
      if (now === last) break;
      last = now;
    }
    const pages = await flowedPages();
    expect(pages.length).toBeGreaterThanOrEqual(3);
    for (const [i, p] of pages.entries()) {
      expect(Math.max(...p.blockBottoms), `page ${i + 1}'s last line against its frame's bottom`).toBeLessThanOrEqual(p.frameBottom + 0.5);
    }
    // Read in page order, the pages give back the pasted text; a paragraph cut between two pages
    // is cut where a word begins.
    const html = JSON.parse(last) as string[];
    const joined = pages.map((p) => p.text.replace(/\u00a0/g, " ")).reduce((all, next, i) => {
      if (!html[i].startsWith("<div data-flow-cont")) return `${all}\n${next}`;
      expect(`${all.slice(-12)}|${next.slice(0, 12)}`, `the cut before page ${i + 1}`).toMatch(/\s\|\S/u);
      return all + next;
    });
    expect(joined).toBe(text);
    await page.close();
  });
});
