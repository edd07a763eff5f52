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

  // [lines before the table, rows, rows on each page: null when cut between rows]
  it.each([
    [12, 5, [0, 5]],
    [3, 20, null],
  ] as [number, number, number[] | null][])(
    "puts a table of %i lines' space and %i rows on the pages whole when it fits a frame, else between rows that rejoin when space frees up",
    async (lines, rows, expected) => {
      const table =
        '<table data-varqel-table="true" style="width:100%;border-collapse:collapse;table-layout:fixed"><tbody>' +
        Array.from({ length: rows }, (_, i) => `<tr><td style="padding:8px">قطار ${i}</td><td style="padding:8px">${line(i)}</td></tr>`).join("") +
        "</tbody></table>";
      const rowsOnPages = () =>
        page.evaluate(() =>
          Array.from(document.querySelectorAll(".page .text-frame--page")).map((frame) => {
            const bottom = frame.getBoundingClientRect().bottom;
            return Array.from(frame.querySelectorAll("tr")).map((tr) => ({
              row: Number(tr.firstElementChild!.textContent!.split(" ")[1]),
              below: tr.getBoundingClientRect().bottom - bottom,
            }));
          }),
        );
      const allRows = Array.from({ length: rows }, (_, i) => i);
      const filler = Array.from({ length: lines }, (_, i) => `<div>${line(i)}</div>`).join("");
      await page.evaluate((markup) => {
        const st = (window as any).varqel.doc.getState();
        st.setFrameHtml(st.pages[0].id, st.pages[0].frames[0].id, markup, "");
      }, filler + table + "<div>آخر</div>");
      await settledPages((n) => n >= 2);
      await settledMainHtml(300, 20);
      const pages = await rowsOnPages();
      expect(pages.flat().map((r) => r.row)).toEqual(allRows);
      expect(pages.flat().filter((r) => r.below > 0.5)).toEqual([]);
      if (expected) {
        expect(pages.map((p) => p.length)).toEqual(expected);
        expect(await frameHtml(1)).toMatch(/^<table data-varqel-table="true" style="[^"]+"><tbody>/);
        return;
      }
      expect(pages[0].length).toBeGreaterThan(0);
      // the piece on the next page: a table of the same columns and style, marked as going on
      const openingTag = (html: string) => html.match(/<table[^>]*>/)?.[0];
      expect(await frameHtml(1)).toMatch(/^<table[^>]*><tbody><tr><td[^>]*>[^<]*<\/td><td/);
      expect(openingTag(await frameHtml(1))).toBe(openingTag(await frameHtml(0))!.replace(/>$/, ' data-flow-cont="">'));

      // Without the lines above it the first piece holds more rows: the pieces were joined and cut again.
      await page.evaluate(() => {
        const st = (window as any).varqel.doc.getState();
        const f = st.pages[0].frames[0];
        st.setFrameHtml(st.pages[0].id, f.id, f.html.replace(/^(<div>[^<]*<\/div>)+/, ""), "");
      });
      await settledMainHtml(300, 20);
      const after = await rowsOnPages();
      expect(after[0].length).toBeGreaterThan(pages[0].length);
      expect(after.flat().map((r) => r.row)).toEqual(allRows);
      expect(after.flat().filter((r) => r.below > 0.5)).toEqual([]);
    },
  );

  // The first cell of the first row a table carries to the next page is empty: a caret there sits
  // at the same character of the table as the end of the rows that stay. A change that moves the
  // cut must leave it in its cell, where the next key lands.
  it.each([
    ["lines added above the table push more rows on", (html: string) => `<div>${line(90)}</div>`.repeat(4) + html],
    ["the lines above the table taken out pull rows back", (html: string) => html.replace(/^(<div>[^<]*<\/div>)+/, "")],
  ])("keeps the caret in an empty cell of the rows on the next page when %s", async (_name, change) => {
    const table =
      '<table data-varqel-table="true" style="width:100%;border-collapse:collapse;table-layout:fixed"><tbody>' +
      Array.from({ length: 20 }, (_, i) => `<tr><td style="padding:8px"><div><br></div></td><td style="padding:8px">قطار ${i} ${line(i)}</td></tr>`).join("") +
      "</tbody></table>";
    const filler = Array.from({ length: 3 }, (_, i) => `<div>${line(i)}</div>`).join("");
    await page.evaluate((markup) => {
      const { view, doc } = (window as any).varqel;
      view.setState({ phonetic: false });
      const st = doc.getState();
      st.setFrameHtml(st.pages[0].id, st.pages[0].frames[0].id, markup, "");
    }, filler + table + "<div>آخر</div>");
    await settledPages((n) => n >= 2);
    await settledMainHtml(300, 20);
    // the cell of the caret, or of the letter typed: its row's number and its column
    const cellOf = (which: "caret" | "typed") =>
      page.evaluate((w) => {
        let td: Element | null | undefined;
        if (w === "caret") {
          const node = document.getSelection()?.focusNode;
          td = (node?.nodeType === 1 ? (node as Element) : node?.parentElement)?.closest(".page td");
        } else {
          td = Array.from(document.querySelectorAll(".page td")).find((cell) => cell.textContent === "Q");
        }
        if (!td) return null;
        return { row: Number(td.parentElement!.textContent!.match(/قطار (\d+)/)?.[1]), column: Array.from(td.parentElement!.children).indexOf(td) };
      }, which);
    const secondPage = page.locator(".page .text-frame--page").nth(1);
    const firstMoved = Number((await secondPage.locator("tr").first().textContent())!.match(/قطار (\d+)/)![1]);
    expect(firstMoved).toBeGreaterThan(0);
    await secondPage.locator("tr").first().locator("td").first().click();
    const cell = { row: firstMoved, column: 0 };
    expect(await cellOf("caret")).toEqual(cell);

    const before = await frameHtml(0);
    await page.evaluate((html) => {
      const st = (window as any).varqel.doc.getState();
      st.setFrameHtml(st.pages[0].id, st.pages[0].frames[0].id, html, "");
    }, change(before));
    await settledMainHtml(300, 20);
    // the flow moved the cut: the rows the first page holds changed
    expect((await frameHtml(0)).match(/<tr>/g)!.length).not.toBe(before.match(/<tr>/g)!.length);
    expect(await cellOf("caret")).toEqual(cell);
    await page.keyboard.type("Q");
    await page.waitForFunction(() => (window as any).varqel.doc.getState().pages.some((p: any) => p.frames[0].html?.includes("Q")));
    expect(await cellOf("typed")).toEqual(cell);
  });

  // A block holding paragraphs (what pasting into a continued paragraph makes), or lines split by
  // line breaks: the last word of one line and the first of the next touch in the block's text,
  // but never share a line.
  it.each([
    ["paragraphs in a block", (lines: string[]) => `<div dir="rtl">${lines.map((l) => `<div>${l}</div>`).join("")}</div>`],
    ["lines split by line breaks", (lines: string[]) => `<div>${lines.join("<br>")}</div>`],
  ])("cuts %s at the start of the first line that does not fit", async (_name, markup) => {
    const lines = Array.from({ length: 40 }, (_, i) => line(i));
    await page.evaluate((html) => {
      const st = (window as any).varqel.doc.getState();
      st.setFrameHtml(st.pages[0].id, st.pages[0].frames[0].id, html, "");
    }, markup(lines));
    await settledPages((n) => n >= 2);
    await settledMainHtml(300, 20);
    const pages = await page.evaluate(() =>
      Array.from(document.querySelectorAll<HTMLElement>(".page .text-frame--page")).map((frame) => {
        const editor = frame.querySelector<HTMLElement>(".text-frame-edit")!;
        const range = document.createRange();
        range.selectNodeContents(editor);
        const bottoms = Array.from(range.getClientRects()).filter((r) => r.width > 0 && r.height > 0).map((r) => r.bottom);
        // each line of the fixture is one text node; off-screen pages are not rendered, so their text is read from the nodes
        const lines: string[] = [];
        const walker = document.createTreeWalker(editor, NodeFilter.SHOW_TEXT);
        for (let n = walker.nextNode(); n; n = walker.nextNode()) if (n.textContent!.trim()) lines.push(n.textContent!);
        return { below: Math.max(...bottoms) - frame.getBoundingClientRect().bottom, lines };
      }),
    );
    expect(pages.filter((p) => p.below > 0.5)).toEqual([]);
    // every cut falls between two lines: none is split, and they read in order
    expect(pages.flatMap((p) => p.lines.map((l) => l.trim()))).toEqual(lines);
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
    const heldBack = await page.evaluate((text) => {
      const { doc, pageFlowPasses } = (window as any).varqel;
      const st = doc.getState();
      st.setFrameContent(st.pages[0].id, st.pages[0].frames[0].id, text);
      return pageFlowPasses().heldBack;
    }, Array.from({ length: 30 }, (_, i) => line(i)).join("\n"));
    // the pass the change called for came and was held back
    await page.waitForFunction((n) => (window as any).varqel.pageFlowPasses().heldBack > n, heldBack);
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

/** The main frames' markup once page flow has settled: the same twice, `interval` ms apart. */
async function settledMainHtml(interval: number, tries: number): Promise<string> {
  let last = "";
  for (let i = 0; i < tries; i++) {
    await page.waitForTimeout(interval);
    const now = JSON.stringify(await page.evaluate(() => (window as any).varqel.doc.getState().pages.map((p: any) => p.frames[0].html)));
    if (now === last) break;
    last = now;
  }
  return last;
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
    const last = await settledMainHtml(500, 40);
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

describe("paragraphs longer than many pages", () => {
  const words = prose.join(" ");
  it.each([
    ["one word with no break opportunity", "x".repeat(40_000)],
    ["one joined Urdu word", "بپت".repeat(5_000)],
    ["one paragraph of words", words.repeat(Math.ceil(40_000 / words.length)).slice(0, 40_000).trimEnd()],
  ])("%s: cuts it at the start of a line, keeps every line inside its frame and the text whole", async (_name, text) => {
    await page.evaluate((long) => {
      const st = (window as any).varqel.doc.getState();
      st.updateFrame(st.pages[0].id, st.pages[0].frames[0].id, { fontKey: "noto-naskh", fontSize: 24, lineHeight: 1.7 });
      st.setFrameContent(st.pages[0].id, st.pages[0].frames[0].id, long);
    }, text);
    await settledPages((n) => n >= 3);
    await settledMainHtml(1000, 60);
    const pages = await flowedPages();
    for (const [i, p] of pages.entries()) {
      expect(Math.max(...p.blockBottoms), `page ${i + 1}'s last line against its frame's bottom`).toBeLessThanOrEqual(p.frameBottom + 0.5);
    }
    const stored = await page.evaluate(() => (window as any).varqel.doc.getState().pages.map((p: any) => p.frames[0]));
    expect(joinedPages(stored)).toBe(text);
    expect(await page.locator(".text-frame-edit[aria-busy]").count()).toBe(0);
  });
});

/** The main frames' texts read in page order, a paragraph cut between two pages read as one. */
function joinedPages(pages: { html?: string; text: string }[]): string {
  return pages
    .map((p) => ({ cont: (p.html ?? "").startsWith("<div data-flow-cont"), text: p.text.replace(/\u00a0/g, " ") }))
    .reduce((all, next, i) => (i === 0 ? next.text : next.cont ? all + next.text : `${all}\n${next.text}`), "");
}

describe("a book-long text set at once", () => {
  it("shows its pages as they are cut without losing text on the way, ends with pages that measuring again leaves as they are, and is undone in one step", async () => {
    let text = "";
    for (let i = 0; text.length < 250_000; i++) text += (i ? "\n" : "") + prose[i % prose.length];
    // A fast machine cuts this text in little more than one hand-over's wait; at a quarter of its
    // speed the pass is long enough to hand pages over more than once before its end.
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    const seen = await page.evaluate(async (long) => {
      const { doc } = (window as any).varqel;
      const st = doc.getState();
      const [pageId, frameId] = [st.pages[0].id, st.pages[0].frames[0].id];
      st.updateFrame(pageId, frameId, { fontKey: "noto-naskh", fontSize: 20, lineHeight: 1.7 });
      st.setFrameContent(pageId, frameId, "پرانا متن");
      await document.fonts.ready;
      const states: { pages: number; text: string }[] = [];
      const mains = (pages: any[]) => pages.map((p) => p.frames[0]);
      (window as any).flowStates = states;
      doc.subscribe((now: any, before: any) => {
        if (now.pages === before.pages) return;
        const frames = mains(now.pages);
        states.push({ pages: frames.length, text: JSON.stringify(frames.map((f: any) => ({ html: f.html, text: f.text }))) });
      });
      doc.getState().setFrameContent(pageId, frameId, long);
      return states.length;
    }, text);
    expect(seen).toBe(1);
    const last = await settledMainHtml(1000, 120);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    const states: { pages: number; text: string }[] = await page.evaluate(() => (window as any).flowStates);
    const counts = states.map((s) => s.pages);
    expect(counts[counts.length - 1]).toBeGreaterThan(20);
    // pages handed over before the end of the pass, each state the whole text
    expect(new Set(counts).size).toBeGreaterThan(2);
    for (const [i, state] of states.entries()) expect(joinedPages(JSON.parse(state.text)), `state ${i} of ${states.length}`).toBe(text);
    for (const [i, p] of (await flowedPages()).entries()) {
      expect(Math.max(...p.blockBottoms), `page ${i + 1}'s last line against its frame's bottom`).toBeLessThanOrEqual(p.frameBottom + 0.5);
    }

    expect(await page.locator(".text-frame-edit[aria-busy]").count()).toBe(0);

    // every page measured again from the start: nothing moves
    const settledCount = states.length;
    const ended = await page.evaluate(() => {
      document.fonts.dispatchEvent(new Event("loadingdone"));
      return (window as any).varqel.pageFlowPasses().ended;
    });
    await page.waitForFunction((n) => (window as any).varqel.pageFlowPasses().ended > n, ended, { timeout: 60_000 });
    expect(JSON.stringify(await page.evaluate(() => (window as any).varqel.doc.getState().pages.map((p: any) => p.frames[0].html)))).toBe(last);
    expect(await page.evaluate(() => (window as any).flowStates.length)).toBe(settledCount);

    await page.evaluate(() => (window as any).varqel.doc.getState().undo());
    const undone = await page.evaluate(() => (window as any).varqel.doc.getState().pages.map((p: any) => p.frames[0].text));
    expect(undone).toEqual(["پرانا متن"]);
  });

  it("measures every page again when a font that changes the lines finishes loading during a long pass", async () => {
    let text = "";
    for (let i = 0; text.length < 120_000; i++) text += (i ? "\n" : "") + prose[i % prose.length];
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    await page.evaluate(async (long) => {
      const { doc } = (window as any).varqel;
      const st = doc.getState();
      const [pageId, frameId] = [st.pages[0].id, st.pages[0].frames[0].id];
      st.updateFrame(pageId, frameId, { fontKey: "noto-naskh", fontSize: 20, lineHeight: 1.7 });
      await document.fonts.ready;
      // The first pages handed over were cut with the old glyphs; then the font comes in wider.
      const unsubscribe = doc.subscribe((now: any, before: any) => {
        if (now.pages === before.pages || now.pages.length < 3) return;
        unsubscribe();
        const wider = document.createElement("style");
        wider.textContent = ".text-frame-edit { letter-spacing: 1.5px; }";
        document.head.append(wider);
        document.fonts.dispatchEvent(new Event("loadingdone"));
      });
      doc.getState().setFrameContent(pageId, frameId, long);
    }, text);
    await settledMainHtml(1000, 120);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    const pages = await flowedPages();
    expect(pages.length).toBeGreaterThan(5);
    const below = pages.flatMap((p, i) => (Math.max(...p.blockBottoms) > p.frameBottom + 0.5 ? [i + 1] : []));
    expect(below, "pages whose text ends below their frame").toEqual([]);
  });
});
