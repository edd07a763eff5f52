// Benchmark of the editor with its menu bar and toolbar, in the built Web edition (ui/dist) in
// Chromium: key press to next paint while typing on page 50 of a 100-page Urdu document, beside
// the same typing into a plain editable element on the same page (the anchor), and the time from
// a click on Format to its menu painted. Usage (in ui/, after npm run build): node bench/menusToolbar.mjs
import { preview } from "vite";
import { launchChromium, uiRoot } from "./browser.mjs";

const words =
  "یہ ایک مثال ہے جس میں اردو کے الفاظ ایک پیراگراف میں لکھے گئے ہیں تاکہ سطریں برابر کرنے کا طریقہ آزمایا جا سکے".split(" ");
const text = Array.from({ length: 6 }, (_, p) => Array.from({ length: 60 }, (_, i) => words[(i + p * 7) % words.length]).join(" ")).join("\n");
const documentText = JSON.stringify({
  version: 1,
  pages: Array.from({ length: 100 }, (_, i) => ({
    id: `page-${i + 1}`,
    width: 794,
    height: 1123,
    frames: [{ id: `frame-${i + 1}`, x: 40, y: 40, width: 714, height: 1043, isPageFrame: true, kind: "text", text, align: "justify", fontKey: "noto-nastaliq", fontSize: 24 }],
  })),
});

const percentile = (values, share) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * share))];

async function keyToPaint(page, target) {
  await page.evaluate(() => {
    window.__keyToPaint = [];
    window.__listen ??= window.addEventListener(
      "keydown",
      () => {
        const start = performance.now();
        requestAnimationFrame(() => setTimeout(() => window.__keyToPaint.push(performance.now() - start), 0));
      },
      true,
    );
  });
  await target.click();
  await page.keyboard.press("Control+End");
  await page.evaluate(() => (window.__keyToPaint = []));
  for (let i = 0; i < 60; i++) {
    await page.keyboard.press(i % 6 === 5 ? "Space" : "KeyK");
    await page.waitForTimeout(30);
  }
  return page.evaluate(() => window.__keyToPaint);
}

const server = await preview({ root: uiRoot, preview: { port: 0, host: "127.0.0.1" }, appType: "mpa", logLevel: "silent" });
const browser = await launchChromium();
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 860 } });
  await page.goto(`http://127.0.0.1:${server.httpServer.address().port}/`);
  await page.locator(".app-menubar").waitFor();
  await page.locator(".menu-trigger", { hasText: "File" }).click();
  const [chooser] = await Promise.all([
    page.waitForEvent("filechooser"),
    page.locator(".menu-content .menu-row", { hasText: "Open From Computer…" }).click(),
  ]);
  await chooser.setFiles({ name: "bench.vqm", mimeType: "application/json", buffer: Buffer.from(documentText) });
  await page.waitForFunction(() => document.querySelectorAll(".page[data-page-id]").length === 100, null, { timeout: 120_000 });
  await page.evaluate(() => document.fonts.ready);
  await page.waitForTimeout(2000);

  const editor = page.locator('.page [data-frame-id="frame-50"].text-frame-edit, .page [data-frame-id="frame-50"] .text-frame-edit').first();
  await editor.scrollIntoViewIfNeeded();
  const editorTimes = await keyToPaint(page, editor);

  await page.evaluate(() => {
    const plain = document.createElement("div");
    plain.id = "bench-plain";
    plain.contentEditable = "true";
    plain.dir = "rtl";
    plain.style.cssText = "position:fixed;left:20px;top:120px;width:400px;height:200px;background:#fff;z-index:50;font:24px 'Noto Nastaliq Urdu'";
    plain.textContent = "یہ ایک مثال ہے";
    document.body.appendChild(plain);
  });
  const plainTimes = await keyToPaint(page, page.locator("#bench-plain"));

  const menuTimes = [];
  for (let i = 0; i < 15; i++) {
    await page.keyboard.press("Escape");
    await page.waitForTimeout(100);
    const painted = page.evaluate(
      () =>
        new Promise((resolve) => {
          const trigger = [...document.querySelectorAll(".menu-trigger")].find((t) => t.textContent === "Format");
          let start = 0;
          trigger.addEventListener("pointerdown", () => (start = performance.now()), { once: true, capture: true });
          const seen = new MutationObserver(() => {
            if (!document.querySelector('[data-menu="Format"]')) return;
            seen.disconnect();
            requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start), 0));
          });
          seen.observe(document.body, { childList: true, subtree: true });
        }),
    );
    await page.locator(".menu-trigger", { hasText: "Format" }).click();
    menuTimes.push(await painted);
  }

  const row = (name, values) => console.log(`${name.padEnd(40)} median ${percentile(values, 0.5).toFixed(2)} ms   p95 ${percentile(values, 0.95).toFixed(2)} ms`);
  row("typing on page 50 with both bars", editorTimes);
  row("anchor: typing into a plain editable", plainTimes);
  row("click on Format to menu painted", menuTimes);
} finally {
  await browser.close();
  await new Promise((resolve) => server.httpServer.close(resolve));
}
