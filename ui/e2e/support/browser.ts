// Drives Debian's chromium against the built Web edition (ui/dist) served by Vite's preview server.
import { chromium, type Browser, type BrowserContext, type Page } from "playwright-core";
import { preview, type PreviewServer } from "vite";

export interface WebEdition {
  browser: Browser;
  baseUrl: string;
  /** A page of a fresh profile. The splash screen and the tour stay away unless `welcome`. */
  newPage(init?: (page: Page) => Promise<unknown>, options?: { welcome?: boolean }): Promise<Page>;
  close(): Promise<void>;
}

/**
 * Starts the editor of a profile without the splash screen and the first-start tour (the
 * preferences `splash` false and `tourSeen`), so that they do not stand in front of a test.
 * Preferences the profile already has are kept.
 */
export async function withoutWelcome(target: Page | BrowserContext): Promise<void> {
  await target.addInitScript(() => {
    const key = "varqel.prefs.v1";
    let prefs: Record<string, unknown> = {};
    try {
      prefs = JSON.parse(localStorage.getItem(key) ?? "{}") ?? {};
    } catch {
      // unreadable: start from nothing
    }
    localStorage.setItem(key, JSON.stringify({ splash: false, tourSeen: true, ...prefs }));
  });
}

/** `site` serves another built folder (a test page) instead of the built Web edition. */
export async function startWebEdition(site?: { root: string; outDir: string }): Promise<WebEdition> {
  const server: PreviewServer = await preview({
    root: site?.root ?? new URL("../..", import.meta.url).pathname,
    ...(site ? { configFile: false, build: { outDir: site.outDir } } : {}),
    preview: { port: 0, host: "127.0.0.1", strictPort: false },
    // A missing file answers 404, as the desktop's asset table does, instead of index.html.
    appType: "mpa",
    logLevel: "silent",
  });
  const address = server.httpServer.address();
  if (!address || typeof address === "string") throw new Error("preview server has no port");
  const baseUrl = `http://127.0.0.1:${address.port}`;
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM_PATH ?? "/usr/bin/chromium",
    headless: true,
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
    ],
  });
  return {
    browser,
    baseUrl,
    async newPage(init, options) {
      const page = await browser.newPage();
      if (!options?.welcome) await withoutWelcome(page);
      if (init) await init(page);
      await page.goto(baseUrl + "/");
      return page;
    },
    async close() {
      await browser.close();
      await new Promise<void>((resolve) => server.httpServer.close(() => resolve()));
    },
  };
}
