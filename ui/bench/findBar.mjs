// Benchmark of find-as-you-type in the Web edition, in Chromium: a 200-page Urdu document of
// about 1 MB is opened through File ▸ Open, the find bar with Ctrl+F, and "ktab" is typed into
// its field key by key (phonetic typing: ک کت کتا کتاب) with the default options. Printed per
// keystroke: the time from the key to the counter's change and to the next paint, and the part
// the page spends itself; beside it the anchor measured in the same page, indexOf over the
// unfolded texts. Then the worst cases: a click on an option box, which folds the whole book
// again, and the first key after another book is opened with the bar open.
// Usage (in ui/): node bench/findBar.mjs
import { mkdtemp, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { build, preview } from "vite";
import { launchChromium, uiRoot } from "./browser.mjs";
import { findBenchDocument, findBenchKeys, findBenchQueries, median } from "./findDocument.mjs";

const rounds = 5;
const field = "[data-testid=find-bar] input[data-find-field]";
const counter = "[data-testid=find-counter]";

async function choose(page, menu, label) {
  await page.locator(".menu-trigger", { hasText: menu }).click();
  await page.locator(".menu-content:visible .menu-row").filter({ has: page.locator(".menu-label", { hasText: label }) }).click();
}

async function openDocument(page, doc) {
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), choose(page, "File", "Open From Computer…")]);
  await chooser.setFiles({ name: "book.vqm", mimeType: "application/json", buffer: Buffer.from(JSON.stringify(doc)) });
  await page.waitForFunction((count) => document.querySelectorAll(".page").length >= count, doc.pages.length, { timeout: 120_000 });
  // Page flow measures and cuts the pages for a while after opening.
  await page.evaluate(() => window.__findTiming.quiet());
}

/** Does `action` armed, and waits until the counter has changed and the page been painted. */
async function timed(page, action) {
  const before = await page.evaluate(() => window.__findTiming.toPaint.length);
  await page.evaluate(() => (window.__findTiming.armed = true));
  await action();
  await page.waitForFunction((count) => window.__findTiming.toPaint.length > count && !window.__findTiming.pending, before);
  await page.evaluate(() => (window.__findTiming.armed = false));
  const { toCounter, toPaint, handled } = await page.evaluate(() => window.__findTiming);
  return { toCounter: toCounter.at(-1), toPaint: toPaint.at(-1), handled: handled.at(-1) };
}

async function clearField(page) {
  await page.keyboard.press("Control+a");
  await page.keyboard.press("Backspace");
  await page.waitForFunction((selector) => document.querySelector(selector).textContent === "", counter);
}

const fixed = (value) => value.toFixed(2).padStart(7);
const line = (label, { toCounter, toPaint, handled }) =>
  console.log(`${label.padEnd(34)}${fixed(toCounter)} to the counter (${fixed(handled)} in the page), ${fixed(toPaint)} to the paint`);

const outDir = await mkdtemp(join(tmpdir(), "varqel-bench-find-"));
try {
  await build({ root: uiRoot, logLevel: "silent", build: { outDir, emptyOutDir: true } });
  const server = await preview({ root: uiRoot, build: { outDir }, preview: { port: 0, host: "127.0.0.1" }, logLevel: "silent" });
  const browser = await launchChromium();
  try {
    const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
    await page.addInitScript(() => localStorage.setItem("varqel.prefs.v1", JSON.stringify({ splash: false, tourSeen: true })));
    await page.addInitScript({ content: await readFile(new URL("./findTiming.js", import.meta.url), "utf8") });
    await page.goto(`http://127.0.0.1:${server.httpServer.address().port}/`);
    await page.locator(".page").first().waitFor();
    const book = findBenchDocument("اردو");
    await openDocument(page, book);
    await page.locator(".page .text-frame--page .text-frame-edit").first().click();
    await page.keyboard.press("Control+f");
    await page.waitForFunction((selector) => document.activeElement === document.querySelector(selector), field);
    await page.evaluate(() => window.__findTiming.watch());

    const first = await timed(page, () => page.keyboard.press(findBenchKeys[0]));
    const keys = findBenchKeys.map(() => []);
    for (let round = 0; round < rounds; round++) {
      await clearField(page);
      for (const [at, key] of findBenchKeys.entries()) keys[at].push(await timed(page, () => page.keyboard.press(key)));
    }
    const counterText = await page.locator(counter).textContent();
    const similarLetters = page.locator("[data-testid=find-bar] label", { hasText: "Similar letters" });
    const optionOff = await timed(page, () => similarLetters.click());
    const optionOn = await timed(page, () => similarLetters.click());

    await openDocument(page, findBenchDocument("پنجابی"));
    await page.locator(field).click();
    await clearField(page);
    const afterOpening = await timed(page, () => page.keyboard.press(findBenchKeys[0]));

    const texts = book.pages.map((bookPage) => bookPage.frames[0].text);
    const anchor = await page.evaluate(([texts, queries]) => window.__findTiming.anchor(texts, queries), [texts, findBenchQueries]);

    console.log(`${texts.reduce((sum, text) => sum + text.length, 0)} characters; the counter reads "${counterText}" after "ktab"`);
    console.log(`medians of ${rounds} rounds, ms          key to counter   in the page   key to paint   anchor: indexOf unfolded`);
    findBenchQueries.forEach((query, at) => {
      const pick = (name) => median(keys[at].map((figures) => figures[name]));
      const label = `${query} (${findBenchKeys.slice(0, at + 1).join("")})`.padEnd(34);
      console.log(`${label}${fixed(pick("toCounter"))}        ${fixed(pick("handled"))}     ${fixed(pick("toPaint"))}        ${fixed(anchor[at].ms)} (${anchor[at].found} found)`);
    });
    const all = keys.flat();
    line("slowest of these keys", {
      toCounter: Math.max(...all.map((figures) => figures.toCounter)),
      handled: Math.max(...all.map((figures) => figures.handled)),
      toPaint: Math.max(...all.map((figures) => figures.toPaint)),
    });
    line("first key after Ctrl+F", first);
    line("Similar letters off (folds all)", optionOff);
    line("Similar letters on (folds all)", optionOn);
    line("first key after opening a book", afterOpening);
  } finally {
    await browser.close();
    await new Promise((resolve) => server.httpServer.close(resolve));
  }
} finally {
  await rm(outDir, { recursive: true, force: true });
}
