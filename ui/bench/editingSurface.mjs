// Benchmark of the editing surface in Chromium on a 100-page document of justified Nastaliq text:
// key press to next paint while typing in page 50, applyKashida on one full A4 page, and frames
// per second while dragging a frame. Usage (in ui/): node bench/editingSurface.mjs
import { withServedHarness } from "./browser.mjs";

const words =
  "یہ ایک مثال ہے جس میں اردو کے الفاظ ایک پیراگراف میں لکھے گئے ہیں تاکہ سطریں برابر کرنے کا طریقہ آزمایا جا سکے اور ہر سطر صفحے کی پوری چوڑائی تک پھیل جائے".split(" ");

function pageText() {
  const paragraphs = [];
  for (let p = 0; p < 6; p++) paragraphs.push(Array.from({ length: 60 }, (_, i) => words[(i + p * 7) % words.length]).join(" "));
  return paragraphs.join("\n");
}

function documentOf(fontKey) {
  const text = pageText();
  return {
    version: 1,
    pages: Array.from({ length: 100 }, (_, i) => ({
      id: `p${i + 1}`,
      width: 794,
      height: 1123,
      frames: [
        { id: `m${i + 1}`, x: 40, y: 40, width: 714, height: 1043, isPageFrame: true, kind: "text", text, align: "justify", fontKey, fontSize: 24 },
        { id: `b${i + 1}`, x: 300, y: 300, width: 120, height: 80, kind: "text", text: "فریم", fontKey, fontSize: 24 },
      ],
    })),
  };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function measure(page, fontKey) {
  await page.evaluate((doc) => window.varqel.doc.getState().loadDocument(doc, null, "Bench"), documentOf(fontKey));
  await page.evaluate(() => document.fonts.ready);
  await page.waitForTimeout(1500);

  // applyKashida on one full page (page 50), after taking off what the idle timers laid on
  const kashidaMs = await page.evaluate(() => {
    const pageElement = document.querySelector('.page[data-page-id="p50"]');
    const editors = window.varqel.getFrameEditors(pageElement);
    editors.forEach((editor) => window.varqel.restoreKashida(editor));
    const start = performance.now();
    const restore = window.varqel.applyKashida(editors);
    const elapsed = performance.now() - start;
    restore();
    return elapsed;
  });

  // key press to the next paint, typing at the end of page 50's main frame
  const editor = page.locator('[data-frame-id="m50"] .text-frame-edit');
  await editor.scrollIntoViewIfNeeded();
  await editor.click();
  await page.keyboard.press("Control+End");
  await page.evaluate(() => {
    window.__keyToPaint = [];
    window.addEventListener(
      "keydown",
      () => {
        const start = performance.now();
        requestAnimationFrame(() => setTimeout(() => window.__keyToPaint.push(performance.now() - start), 0));
      },
      true,
    );
  });
  for (let i = 0; i < 40; i++) {
    await page.keyboard.press(i % 6 === 5 ? "Space" : "KeyK");
    await page.waitForTimeout(30);
  }
  const keyToPaint = median(await page.evaluate(() => window.__keyToPaint));

  // frames per second while dragging a small frame on page 50 by its grip
  await page.evaluate(() => window.varqel.doc.getState().selectFrame("b50"));
  const grip = page.locator('[data-frame-id="b50"] .frame-move-grip');
  await grip.scrollIntoViewIfNeeded();
  const box = await grip.boundingBox();
  await page.evaluate(() => {
    window.__frames = 0;
    window.__counting = true;
    const count = () => {
      window.__frames++;
      if (window.__counting) requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
  });
  const dragStart = Date.now();
  await page.mouse.move(box.x + 5, box.y + 5);
  await page.mouse.down();
  for (let i = 1; i <= 120; i++) {
    await page.mouse.move(box.x + 5 + i * 2, box.y + 5 + (i % 20));
  }
  await page.mouse.up();
  const seconds = (Date.now() - dragStart) / 1000;
  const frames = await page.evaluate(() => {
    window.__counting = false;
    return window.__frames;
  });
  return { kashidaMs, keyToPaint, fps: frames / seconds };
}

await withServedHarness("e2e/harness", async (browser, url) => {
  for (const fontKey of ["noto-nastaliq", "mirza"]) {
    const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
    await page.goto(url);
    await page.waitForSelector(".page");
    const { kashidaMs, keyToPaint, fps } = await measure(page, fontKey);
    console.log(`${fontKey}: applyKashida one A4 page ${kashidaMs.toFixed(1)} ms`);
    console.log(`${fontKey}: key press to next paint, page 50, median ${keyToPaint.toFixed(1)} ms`);
    console.log(`${fontKey}: dragging a frame ${fps.toFixed(1)} frames per second`);
    await page.close();
  }
});
