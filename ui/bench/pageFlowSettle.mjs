// Benchmark of page flow in Chromium on the typesetting test page: 100 pages of Urdu text pasted
// into an empty document (Noto Nastaliq Urdu), the time until the flow comes to rest, the number
// of pages it made, and the longest stretch the page was blocked meanwhile (typing waits that long).
// Usage (in ui/): node bench/pageFlowSettle.mjs
import { withServedHarness } from "./browser.mjs";

const linesPerPage = 16;
const pages = 100;
const line = (i) => `یہ ایک اردو جملہ ہے جو صفحے کی ترتیب کو آزمانے کے لیے لکھا گیا ہے، نمبر ${i}`;

await withServedHarness("e2e/typesettingHarness", async (browser, url) => {
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForSelector(".text-frame-edit");
  const text = Array.from({ length: pages * linesPerPage }, (_, i) => line(i)).join("\n");
  const figures = await page.evaluate(async (pasted) => {
    await document.fonts.load('28px "Noto Nastaliq Urdu"');
    const store = window.varqel.doc;
    let longestBlockMs = 0;
    let last = performance.now();
    const probe = setInterval(() => {
      const now = performance.now();
      longestBlockMs = Math.max(longestBlockMs, now - last - 10);
      last = now;
    }, 10);
    let lastChange = performance.now();
    const unsubscribe = store.subscribe(() => (lastChange = performance.now()));
    const editor = document.querySelector(".text-frame-edit");
    editor.focus();
    const data = new DataTransfer();
    data.setData("text/plain", pasted);
    const started = performance.now();
    editor.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
    while (performance.now() - lastChange < 6000) await new Promise((r) => setTimeout(r, 100));
    clearInterval(probe);
    unsubscribe();
    return {
      "settled after ms": lastChange - started,
      "pages made": store.getState().pages.length,
      "longest block ms": longestBlockMs,
    };
  }, text);
  for (const [name, value] of Object.entries(figures)) console.log(`${name.padEnd(22)} ${Math.round(value)}`);
});
