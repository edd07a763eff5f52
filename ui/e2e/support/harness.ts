// Builds a test page under e2e/ (its own index.html and main.tsx) with the Web edition's fonts
// and styles, and serves it; closing it also removes the build.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";
import { build } from "vite";
import { startWebEdition, type WebEdition } from "./browser";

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
