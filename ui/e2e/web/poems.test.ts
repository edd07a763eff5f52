// Poems laid out by the style sheet in Chromium: every misra of a poem gets one common width.
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { WebEdition } from "../support/browser";
import { startTypesettingPage } from "../support/harness";

let web: WebEdition;
let page: Page;

beforeAll(async () => {
  web = await startTypesettingPage();
  page = await web.newPage();
  await page.waitForSelector(".text-frame-edit");
});
afterAll(async () => {
  await web?.close();
});

const misras = [["چھوٹا مصرع", "یہ دوسرا مصرع کچھ زیادہ لمبا لکھا گیا ہے", "تیسرا", "چوتھا مصرع درمیانہ ہے"], ["نیا بند", "آخری"]];

async function rowWidths(layout: string, ornament: string): Promise<number[]> {
  return page.evaluate(
    ([stanzas, layoutName, orn]) => {
      const { doc, poetry } = (window as any).varqel;
      const st = doc.getState();
      const html = poetry.buildPoemHtml(stanzas, layoutName, orn);
      st.setFrameHtml(st.pages[0].id, st.pages[0].frames[0].id, html, poetry.htmlToPlainText(html));
      return new Promise<number[]>((resolve) =>
        requestAnimationFrame(() =>
          resolve(
            Array.from(document.querySelectorAll<HTMLElement>(".page [data-varqel-misra]")).map((row) => row.getBoundingClientRect().width),
          ),
        ),
      );
    },
    [misras, layout, ornament] as const,
  );
}

describe("poem layout", () => {
  it.each([
    ["stacked", "star"],
    ["side", "none"],
    ["side", "flower"],
  ])("every misra of a %s poem (ornament %s) has the same width", async (layout, ornament) => {
    const widths = await rowWidths(layout, ornament);
    expect(widths).toHaveLength(6);
    for (const w of widths) expect(Math.abs(w - widths[0])).toBeLessThanOrEqual(1);
    expect(widths[0]).toBeGreaterThan(50);
  });

  it("a band poem sets the stanza's last sher centred across both columns", async () => {
    const widths = await rowWidths("band", "none");
    const tops = await page.evaluate(() =>
      Array.from(document.querySelectorAll<HTMLElement>(".page [data-varqel-misra]")).map((row) => Math.round(row.getBoundingClientRect().top)),
    );
    expect(tops[0]).toBe(tops[1]);
    expect(tops[3]).toBeGreaterThan(tops[2]);
    expect(Math.abs(widths[2] - widths[3])).toBeLessThanOrEqual(1);
  });
});
