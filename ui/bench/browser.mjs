// What every benchmark needs around its measurements: a headless Chromium, and for the ones
// that drive a test page, that page built and served from a temporary folder.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";
import { chromium } from "playwright-core";
import { build, preview } from "vite";

export const uiRoot = new URL("..", import.meta.url).pathname;

export function launchChromium(extraArgs = []) {
  return chromium.launch({
    executablePath: process.env.CHROMIUM_PATH ?? "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", ...extraArgs],
  });
}

/**
 * Builds the test page in `ui/<harness>`, serves it, and hands `use` a browser and the page's
 * address; the server, browser and build folder are gone again when `use` returns or throws.
 */
export async function withServedHarness(harness, use) {
  const root = join(uiRoot, harness);
  const outDir = await mkdtemp(join(tmpdir(), "varqel-bench-harness-"));
  try {
    await build({
      configFile: false,
      root,
      publicDir: join(uiRoot, "public"),
      plugins: [react(), tailwindcss()],
      logLevel: "silent",
      build: { outDir, emptyOutDir: true, target: "es2022" },
    });
    const server = await preview({
      root,
      configFile: false,
      build: { outDir },
      preview: { port: 0, host: "127.0.0.1" },
      appType: "mpa",
      logLevel: "silent",
    });
    const browser = await launchChromium();
    try {
      await use(browser, `http://127.0.0.1:${server.httpServer.address().port}/`);
    } finally {
      await browser.close();
      await new Promise((resolve) => server.httpServer.close(resolve));
    }
  } finally {
    await rm(outDir, { recursive: true, force: true });
  }
}
