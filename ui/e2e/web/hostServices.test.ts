// The user-interface services on their desktop paths, in Chromium with the test host double.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { bundleModule } from "../support/bundle";
import { startWebEdition, type WebEdition } from "../support/browser";
import { pageHostCalls, installPageHostDouble, type HostAnswers } from "../support/pageHostDouble";

declare global {
  interface Window {
    VarqelFonts: typeof import("../../src/fonts/index");
    VarqelErrors: typeof import("../../src/errors");
  }
}

let web: WebEdition;
let fontsScript: string;
let errorsScript: string;

beforeAll(async () => {
  [fontsScript, errorsScript] = await Promise.all([
    bundleModule("src/fonts/index.ts", "VarqelFonts"),
    bundleModule("src/errors.ts", "VarqelErrors"),
  ]);
  web = await startWebEdition();
});
afterAll(async () => {
  await web?.close();
});

async function desktopPage(answers: HostAnswers) {
  const page = await web.newPage((p) => installPageHostDouble(p, answers));
  await page.addScriptTag({ content: fontsScript });
  await page.addScriptTag({ content: errorsScript });
  return page;
}

describe("services on the desktop", () => {
  it("logs through the host and names the log's folder; the editor's hooks log uncaught failures", async () => {
    const page = await desktopPage({ log_error: { result: "/home/u/.local/share/varqel/vqr_error.log" } });
    const message = await page.evaluate(() =>
      window.VarqelErrors.composeErrorMessage("Couldn't save the document.", "save", new Error("disk full")),
    );
    expect(message).toBe("Couldn't save the document. The details were saved in vqr_error.log (/home/u/.local/share/varqel).");

    // The editor installs the window-wide hooks at start; it also logs failures of its own.
    await page.evaluate(() => {
      setTimeout(() => {
        throw new RangeError("page fault");
      });
      void Promise.reject("nobody waits");
    });
    const ours = ["save", "uncaught", "unhandled-promise"];
    const logged = async () =>
      (await pageHostCalls(page))
        .filter((call) => call.command === "log_error")
        .map((call) => call.args as { source: string; message: string })
        .filter((args) => ours.includes(args.source));
    await expect.poll(async () => (await logged()).length).toBe(3);
    const calls = await logged();
    expect(calls.map((c) => c.source).sort()).toEqual(ours);
    expect(calls.find((c) => c.source === "uncaught")!.message).toContain("RangeError: page fault");
    expect(calls.find((c) => c.source === "unhandled-promise")!.message).toMatch(/\) nobody waits$/);
    await page.close();
  });

  it("lists the user's fonts and loads one from the host's bytes as a face", async () => {
    const page = await desktopPage({
      list_user_fonts: {
        result: [{ path: "/u/fonts/amiri.ttf", file: "amiri.ttf", name: "My Amiri", size: 400000, urdu: false, arabic: true, latin: true }],
      },
      read_user_font: { bytesFrom: "/fonts/Amiri-Regular.ttf" },
    });
    const outcome = await page.evaluate(async () => {
      const fonts = window.VarqelFonts;
      await fonts.refreshUserFonts();
      await fonts.loadFont("user:My Amiri");
      return {
        store: fonts.useUserFontsStore.getState(),
        stack: fonts.fontFamilyStack("user:My Amiri"),
        usable: document.fonts.check('20px "VQ User My Amiri"', "سلام"),
      };
    });
    expect(outcome.store).toMatchObject({ loaded: true, version: 1 });
    expect(outcome.stack).toBe('"VQ User My Amiri", serif');
    expect(outcome.usable).toBe(true);
    const reads = (await pageHostCalls(page)).filter((call) => call.command === "read_user_font");
    expect(reads).toEqual([{ command: "read_user_font", args: { path: "/u/fonts/amiri.ttf" } }]);
    await page.close();
  });
});
