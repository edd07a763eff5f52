// Builds a test page under e2e/ (its own index.html and main.tsx) with the Web edition's fonts
// and styles, and serves it; closing it also removes the build.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";
import { build } from "vite";
import type { Page } from "playwright-core";
import { startWebEdition, type WebEdition } from "./browser";
import { installPageHostDouble } from "./pageHostDouble";

async function startTestPage(folder: string): Promise<WebEdition> {
  const root = new URL(`../${folder}`, import.meta.url).pathname;
  const outDir = await mkdtemp(join(tmpdir(), `varqel-${folder}-`));
  await build({
    configFile: false,
    root,
    publicDir: new URL("../../public", import.meta.url).pathname,
    plugins: [react(), tailwindcss()],
    logLevel: "silent",
    build: { outDir, emptyOutDir: true, minify: false, target: "es2022" },
  });
  const web = await startWebEdition({ root, outDir });
  return {
    ...web,
    async close() {
      await web.close();
      await rm(outDir, { recursive: true, force: true });
    },
  };
}

/** The editing-surface test page (e2e/harness). */
export function startEditingSurface(): Promise<WebEdition> {
  return startTestPage("harness");
}

/** The typesetting test page (e2e/typesettingHarness). */
export function startTypesettingPage(): Promise<WebEdition> {
  return startTestPage("typesettingHarness");
}

/**
 * The typesetting test page on the desktop path, its host scripted to answer every layout_text
 * with `layout`; the first frame holds `text` in Noto Nastaliq Urdu at 28 px, 300 px wide.
 */
export async function startNastaliqFramePage(layout: unknown, text: string): Promise<{ web: WebEdition; page: Page }> {
  const web = await startTypesettingPage();
  const page = await web.newPage((p) =>
    installPageHostDouble(p, { layout_text: { result: layout }, log_error: { result: "/tmp/vqr_error.log" } }),
  );
  await page.waitForSelector(".text-frame-edit");
  await page.evaluate((frameText) => {
    const st = (window as any).varqel.doc.getState();
    const p = st.pages[0];
    const f = p.frames[0];
    st.updateFrame(p.id, f.id, { fontKey: "noto-nastaliq", fontSize: 28, lineHeight: 1.7, width: 300, align: "right" });
    st.setFrameContent(p.id, f.id, frameText);
  }, text);
  await page.evaluate(() => document.fonts.load('28px "Noto Nastaliq Urdu"'));
  return { web, page };
}
