// Runs a benchmark page module in Chromium and prints the figures its `run()` answers.
// Usage (in ui/): node bench/runPage.mjs bench/<name>Page.ts
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { build } from "vite";
import { launchChromium, uiRoot } from "./browser.mjs";

/** `jsFlags` are handed to V8; the default leaves room for the largest generated documents. */
export async function runPage(entry, { jsFlags = "--expose-gc --max-old-space-size=3800" } = {}) {
  const outDir = await mkdtemp(join(tmpdir(), "varqel-bench-"));
  try {
    await build({
      configFile: false,
      root: uiRoot,
      logLevel: "silent",
      define: { "process.env.NODE_ENV": JSON.stringify("production") },
      build: {
        outDir,
        emptyOutDir: true,
        lib: { entry: resolve(entry), name: "VarqelBench", formats: ["iife"], fileName: () => "bench.js" },
      },
    });
    const browser = await launchChromium([`--js-flags=${jsFlags}`, "--enable-precise-memory-info"]);
    try {
      const page = await browser.newPage();
      await page.setContent("<!doctype html><html><body></body></html>");
      await page.addScriptTag({ path: join(outDir, "bench.js") });
      const figures = await page.evaluate(() => window.VarqelBench.run());
      const round = (value) => (Number.isInteger(value) ? value : value.toFixed(2));
      for (const [name, value] of Object.entries(figures)) console.log(`${name.padEnd(22)} ${round(value)}`);
    } finally {
      await browser.close();
    }
  } finally {
    await rm(outDir, { recursive: true, force: true });
  }
}

if (process.argv[1] && import.meta.url === pathToFileURL(resolve(process.argv[1])).href) {
  const entry = process.argv[2];
  if (!entry) throw new Error("Name the benchmark page module, for example bench/saveOpenPage.ts");
  await runPage(entry);
}
