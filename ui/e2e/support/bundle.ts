// Bundles one source module as a script that sets a global, for injecting into a test page.
import { mkdtemp, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { build } from "vite";

export async function bundleModule(entry: string, globalName: string): Promise<string> {
  const outDir = await mkdtemp(join(tmpdir(), "varqel-bundle-"));
  try {
    await build({
      configFile: false,
      root: new URL("../..", import.meta.url).pathname,
      logLevel: "silent",
      define: { "process.env.NODE_ENV": '"production"' },
      build: {
        outDir,
        emptyOutDir: true,
        minify: false,
        lib: {
          entry: new URL(`../../${entry}`, import.meta.url).pathname,
          name: globalName,
          formats: ["iife"],
          fileName: () => "bundle.js",
        },
      },
    });
    return await readFile(join(outDir, "bundle.js"), "utf8");
  } finally {
    await rm(outDir, { recursive: true, force: true });
  }
}
