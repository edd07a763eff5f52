// Builds the editing-surface test page (e2e/harness) with the Web edition's fonts and styles.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";
import { build } from "vite";
import { startWebEdition, type WebEdition } from "./browser";

export async function startEditingSurface(): Promise<WebEdition> {
  const root = new URL("../harness", import.meta.url).pathname;
  const outDir = await mkdtemp(join(tmpdir(), "varqel-surface-"));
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
