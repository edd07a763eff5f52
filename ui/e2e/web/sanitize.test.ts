// The frame markup sanitiser against Chromium's own parser and style object, including a
// check that hostile markup runs nothing while it is being cleaned.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium, type Browser, type Page } from "playwright-core";
import { build } from "vite";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { hostileMarkup, sanitizeCases } from "../../src/documents/sanitize.cases";

declare global {
  interface Window {
    VarqelSanitize: typeof import("../../src/documents/sanitize");
    __pwned?: number;
    __control?: number;
  }
}

let bundleDir: string;
let browser: Browser;
let page: Page;

async function bundleSanitizer(outDir: string): Promise<string> {
  await build({
    configFile: false,
    root: new URL("../..", import.meta.url).pathname,
    logLevel: "silent",
    build: {
      outDir,
      emptyOutDir: true,
      minify: false,
      lib: {
        entry: new URL("../../src/documents/sanitize.ts", import.meta.url).pathname,
        name: "VarqelSanitize",
        formats: ["iife"],
        fileName: () => "sanitize.js",
      },
    },
  });
  return join(outDir, "sanitize.js");
}

beforeAll(async () => {
  bundleDir = await mkdtemp(join(tmpdir(), "varqel-sanitize-"));
  const script = await bundleSanitizer(bundleDir);
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM_PATH ?? "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking"],
  });
  page = await browser.newPage();
  await page.setContent("<!doctype html><html><body><div id=out></div></body></html>");
  await page.addScriptTag({ path: script });
});

afterAll(async () => {
  await browser?.close();
  if (bundleDir) await rm(bundleDir, { recursive: true, force: true });
});

describe("sanitizeFrameHtml in Chromium", () => {
  it("gives the expected markup for every case of the table", async () => {
    const results = await page.evaluate(
      (cases) => cases.map(({ input }) => window.VarqelSanitize.sanitizeFrameHtml(input)),
      sanitizeCases,
    );
    const table = sanitizeCases.map(({ name, expected }, index) => ({ name, result: results[index], expected }));
    for (const row of table) expect(row.result, row.name).toBe(row.expected);
  });

  it("runs nothing while cleaning hostile markup, and nothing once the result is on the page", async () => {
    // Control: the same kind of markup fires even on a detached element of the live page.
    await page.evaluate(() => {
      document.createElement("div").innerHTML = "<img src=x onerror=window.__control=1>";
    });
    await page.waitForFunction(() => window.__control === 1);

    const cleaned = await page.evaluate((inputs) => {
      const results = inputs.map((input) => window.VarqelSanitize.sanitizeFrameHtml(input));
      document.getElementById("out")!.innerHTML = results.join("");
      return results;
    }, hostileMarkup);
    for (const [index, result] of cleaned.entries()) {
      expect(result, hostileMarkup[index]).not.toMatch(
        /<(img|svg|math|iframe|script|style|object|embed|a|input|form|base|meta|link|noscript|textarea|xmp|video|source|details)\b|\son\w+=|url\s*\(|image-set|javascript:/i,
      );
      expect(await page.evaluate((once) => window.VarqelSanitize.sanitizeFrameHtml(once), result)).toBe(result);
    }
    await page.waitForTimeout(300);
    expect(await page.evaluate(() => window.__pwned)).toBeUndefined();
  });
});
