// Page flow in Chromium on the editing surface: text moves between pages as the real layout says.
import { readFileSync } from "node:fs";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { startTypesettingPage } from "../support/harness";
import type { WebEdition } from "../support/browser";

let web: WebEdition;
let page: Page;

beforeAll(async () => {
  web = await startTypesettingPage();
});
afterAll(async () => {
  await web?.close();
});
beforeEach(async () => {
  page = await web.newPage();
  await page.waitForSelector(".text-frame-edit");
});

const line = (i: number) => `یہ صفحے سے آگے جانے والی ایک سطر ہے، نمبر ${i}`;

function pageCount(): Promise<number> {
  return page.evaluate(() => (window as any).varqel.doc.getState().pages.length);
}

async function settledPages(expected: (n: number) => boolean): Promise<number> {
  await page.waitForFunction(
    (src) => new Function("n", `return ${src}`)((window as any).varqel.doc.getState().pages.length),
    expected.toString().replace(/^\(?n\)?\s*=>\s*/, ""),
    { timeout: 20_000 },
  );
  await page.waitForTimeout(400);
  return pageCount();
}

async function pasteInto(frameIndex: number, text: string): Promise<void> {
  const editor = page.locator(".text-frame-edit").nth(frameIndex);
  await editor.click();
  await page.keyboard.press("Control+End");
  await editor.evaluate((el, pasted) => {
    const data = new DataTransfer();
    data.setData("text/plain", pasted);
    el.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
  }, text);
}

function frameHtml(pageIndex: number): Promise<string> {
  return page.evaluate((i) => (window as any).varqel.doc.getState().pages[i].frames[0].html ?? "", pageIndex);
}

describe("page flow", () => {
  it("moves pasted overflow to a new page with the caret, and pulls it back when text is deleted", async () => {
    const text = Array.from({ length: 30 }, (_, i) => line(i + 1)).join("\n");
    await pasteInto(0, text);
    expect(await settledPages((n) => n === 2)).toBe(2);
    const caretFrame = await page.evaluate(() => {
      const focus = document.getSelection()?.focusNode;
      return (focus?.nodeType === 1 ? (focus as Element) : focus?.parentElement)?.closest(".text-frame-edit")?.getAttribute("data-frame-id");
    });
    const [first, second] = await page.evaluate(() => (window as any).varqel.doc.getState().pages.map((p: any) => p.frames[0]));
    expect(caretFrame).toBe(second.id);
    expect(first.linkedTo).toBe(second.id);
    expect(second.text).toContain(line(30));
    expect(first.text + "\n" + second.text).toContain(line(1));

    const editor = page.locator(".text-frame-edit").first();
    await editor.click();
    await page.keyboard.press("Control+Home");
    await page.keyboard.press("Control+Shift+ArrowDown");
    for (let i = 0; i < 14; i++) await page.keyboard.press("Shift+ArrowDown");
    await page.keyboard.press("Delete");
    expect(await settledPages((n) => n === 1)).toBe(1);
    const rejoined = await page.evaluate(() => (window as any).varqel.doc.getState().pages[0].frames[0]);
    expect(rejoined.text).toContain(line(30));
    expect(rejoined.linkedTo).toBeUndefined();
    expect(rejoined.html).not.toContain("data-flow-cont");
  });

  it("cuts a poem between couplets, keeps its width on both pieces, and rejoins it without the marker", async () => {
    const filler = Array.from({ length: 12 }, (_, i) => `<div>${line(i)}</div>`).join("");
    const misras = Array.from({ length: 16 }, (_, i) => (i % 2 ? "دوسرا مصرع یہاں ہے" : "پہلا مصرع ذرا لمبا ہے یہاں") + ` ${i + 1}`);
    await page.evaluate(
      ([fillerHtml, rows]) => {
        const { doc, poetry } = (window as any).varqel;
        const st = doc.getState();
        const f = st.pages[0].frames[0];
        const html = fillerHtml + poetry.buildPoemHtml([rows]);
        st.setFrameHtml(st.pages[0].id, f.id, html, poetry.htmlToPlainText(html));
      },
      [filler, misras] as const,
    );
    expect(await settledPages((n) => n === 2)).toBe(2);
    const [top, bottom] = [await frameHtml(0), await frameHtml(1)];
    const rowsOn = (html: string) => (html.match(/data-varqel-misra=/g) ?? []).length;
    expect(rowsOn(top) % 2).toBe(0);
    expect(rowsOn(top)).toBeGreaterThan(0);
    expect(rowsOn(top) + rowsOn(bottom)).toBe(16);
    expect(bottom).toMatch(/^<div[^>]*data-flow-cont/);
    for (const html of [top, bottom]) {
      expect(html).toContain('data-varqel-poem-split=""');
      expect(html).toMatch(/style="width: [\d.]+em;"/);
    }
    const widths = await page.evaluate(() =>
      Array.from(document.querySelectorAll<HTMLElement>(".page [data-varqel-poem]")).map((p) => p.getBoundingClientRect().width),
    );
    expect(widths).toHaveLength(2);
    expect(Math.abs(widths[0] - widths[1])).toBeLessThanOrEqual(1);

    await page.evaluate(() => {
      const { doc, poetry } = (window as any).varqel;
      const st = doc.getState();
      const f = st.pages[0].frames[0];
      const kept = f.html.replace(/^(<div>[^<]*<\/div>)+/, "");
      st.setFrameHtml(st.pages[0].id, f.id, kept, poetry.htmlToPlainText(kept));
    });
    expect(await settledPages((n) => n === 1)).toBe(1);
    const whole = await frameHtml(0);
    expect(rowsOn(whole)).toBe(16);
    expect(whole).not.toMatch(/data-varqel-poem-split|data-flow-cont|width:/);
  });

  it("keeps letters typed while their line moves to the next page in the order they were typed", async () => {
    // A frame that holds one line of two words: the second word goes on to the next page.
    await page.evaluate(() => {
      const { view, doc } = (window as any).varqel;
      view.setState({ phonetic: false });
      const st = doc.getState();
      const patch = { width: 120, height: 70, fontSize: 32, lang: "en", dir: "ltr", align: "left" };
      st.updateFrame(st.pages[0].id, st.pages[0].frames[0].id, patch, true);
      // A loaded machine: the paint after the flow comes late.
      const paint = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => paint(() => setTimeout(() => callback(performance.now()), 500));
    });
    await page.locator(".text-frame-edit").first().click();
    await page.keyboard.type("Pakistan zin");
    await page.waitForFunction(() => (window as any).varqel.doc.getState().pages.length === 2, null, { polling: 10 });
    await page.keyboard.type("dabad");
    await settledPages((n) => n === 2);
    const shown = await page.evaluate(() => [...document.querySelectorAll(".page .text-frame-edit")].map((e) => e.textContent));
    expect(shown).toEqual(["Pakistan ", "zindabad"]);
  });

  it("changes nothing during an input-method composition and flows when it ends", async () => {
    await page.evaluate(() => document.dispatchEvent(new CompositionEvent("compositionstart", { bubbles: true })));
    await page.evaluate((text) => {
      const st = (window as any).varqel.doc.getState();
      st.setFrameContent(st.pages[0].id, st.pages[0].frames[0].id, text);
    }, Array.from({ length: 30 }, (_, i) => line(i)).join("\n"));
    await page.waitForTimeout(1000);
    expect(await pageCount()).toBe(1);
    await page.evaluate(() => document.dispatchEvent(new CompositionEvent("compositionend", { bubbles: true })));
    expect(await settledPages((n) => n >= 2)).toBeGreaterThanOrEqual(2);
  });
});

// Page flow with real Nastaliq and Naskh fonts: a pasted text of about three pages comes back
// whole and in order, every cut falls between words, and no line of a page lies below its frame.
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
    await pasteInto(0, text);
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
  });
});
