// Typing in the built Web edition (ui/dist) in Chromium: key to next paint while typing at the
// end of page 50's main frame in a 100-page book, beside the same keys at the end of the main
// frame of a one-page document (the anchor), measured in the same run (before and after the
// book, so that a change in the machine's load shows). Usage (in ui/, after npm run build):
// node bench/typing.mjs
import { readFile } from "node:fs/promises";
import { preview } from "vite";
import { launchChromium, uiRoot } from "./browser.mjs";
import { typingBookPage, typingBookPages, typingDocument, typingKeys, typingPauses } from "./typingDocument.mjs";

const timingScripts = await Promise.all(["findTiming.js", "typingTiming.js"].map((name) => readFile(new URL(name, import.meta.url), "utf8")));

const percentile = (values, share) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * share))];

async function openDocument(page, name, doc) {
  await page.locator(".menu-trigger", { hasText: "File" }).click();
  const [chooser] = await Promise.all([
    page.waitForEvent("filechooser"),
    page.locator(".menu-content .menu-row", { hasText: "Open From Computer…" }).click(),
  ]);
  await chooser.setFiles({ name: `${name}.vqm`, mimeType: "application/json", buffer: Buffer.from(JSON.stringify(doc)) });
  await page.waitForFunction((count) => document.querySelectorAll(".page[data-page-id]").length === count, doc.pages.length, { timeout: 180_000 });
  await page.evaluate(() => document.fonts.ready);
  // page flow measures every page once after opening
  await page.evaluate(() => window.__findTiming.quiet(2000, 120_000));
}

/** Key-to-paint times (ms) of the keys typed at the end of the main frame of page `pageNumber`. */
async function typeOn(browser, url, name, doc, pageNumber) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 860 } });
  try {
    // as a returning user: no splash screen, no tour in front of the pages
    await context.addInitScript(() => localStorage.setItem("varqel.prefs.v1", JSON.stringify({ splash: false, tourSeen: true })));
    const page = await context.newPage();
    await page.goto(url);
    await page.locator(".app-menubar").waitFor();
    for (const script of timingScripts) await page.evaluate(script);
    await openDocument(page, name, doc);
    const editor = page.locator(`.page .text-frame-edit[data-frame-id="typing-frame-${pageNumber}"]`);
    await editor.scrollIntoViewIfNeeded();
    await editor.click();
    await page.keyboard.press("Control+End");
    await page.evaluate(() => {
      window.__typingTiming.watch();
      window.__typingTiming.armed = true;
    });
    for (const [at, key] of typingKeys.entries()) {
      await page.keyboard.press(key === " " ? "Space" : key);
      await page.waitForTimeout(typingPauses[at % typingPauses.length]);
    }
    await page.waitForFunction((count) => window.__typingTiming.toPaint.length >= count, typingKeys.length);
    const typed = await editor.evaluate((element) => element.textContent.length);
    const figures = await page.evaluate(() => ({ toPaint: window.__typingTiming.toPaint, handled: window.__typingTiming.handled }));
    return { ...figures, typed };
  } finally {
    await context.close();
  }
}

/** Runs the three rounds in one browser and answers their figures: one page, the book, one page again. */
export async function chromiumTyping() {
  const server = await preview({ root: uiRoot, preview: { port: 0, host: "127.0.0.1" }, appType: "mpa", logLevel: "silent" });
  const browser = await launchChromium();
  try {
    const url = `http://127.0.0.1:${server.httpServer.address().port}/`;
    const single = typingDocument(1);
    const book = typingDocument(typingBookPages);
    const before = await typeOn(browser, url, "one-page", single, 1);
    const inBook = await typeOn(browser, url, "book", book, typingBookPage);
    const after = await typeOn(browser, url, "one-page", single, 1);
    return { before, inBook, after };
  } finally {
    await browser.close();
    await new Promise((resolve) => server.httpServer.close(resolve));
  }
}

export function printTyping(where, { before, inBook, after }) {
  const row = (label, figures) =>
    console.log(
      `${where}: ${label.padEnd(44)} median ${percentile(figures.toPaint, 0.5).toFixed(1).padStart(6)} ms   p90 ${percentile(figures.toPaint, 0.9).toFixed(1).padStart(6)} ms   ` +
        `in the page ${percentile(figures.handled, 0.5).toFixed(1).padStart(5)} ms`,
    );
  row("anchor: one-page document, before the book", before);
  row(`page ${typingBookPage} of the ${typingBookPages}-page book`, inBook);
  row("anchor: one-page document, after the book", after);
  const anchor = percentile([...before.toPaint, ...after.toPaint], 0.5);
  const ratio = percentile(inBook.toPaint, 0.5) / anchor;
  console.log(`${where}: key to next paint on page ${typingBookPage} of ${typingBookPages} = ${ratio.toFixed(2)} × the one-page document (goal at most 1.5)`);
}

if (import.meta.url === `file://${process.argv[1]}`) {
  printTyping("Chromium", await chromiumTyping());
}
