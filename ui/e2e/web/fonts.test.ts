// Every shipped built-in font, loaded through the real font loader in Chromium, must become a
// usable face that joins Urdu letters; the fonts we cannot ship must fail and fall back.
import { existsSync } from "node:fs";
import { mkdir } from "node:fs/promises";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { builtInFonts, fontFamilyStack } from "../../src/fonts/catalogue";
import { bundleModule } from "../support/bundle";
import { startWebEdition, type WebEdition } from "../support/browser";

declare global {
  interface Window {
    VarqelFonts: typeof import("../../src/fonts/index");
  }
}

const distFonts = new URL("../../dist/fonts/", import.meta.url);
const shipped = builtInFonts.filter((font) => existsSync(new URL(font.url.slice("/fonts/".length), distFonts)));
const URDU_SAMPLE = "پاکستان زندہ باد";

// No reachable source carries these fonts; their entries stay for the documents that name them.
const unavailable = [
  "mehr-nastaliq",
  "nafees-nastaleeq",
  "jameel-noori-nastaleeq",
  "jameel-noori-kasheeda",
  "tazmero",
  "nafees-naskh",
  "nafees-pakistani-naskh",
  "nafees-tahreer-naskh",
  "blaka-ink",
  "reem-kufi-ink",
  "nafees-riqa",
];

// Joins its letters through Graphite only: the desktop's web view and the host's shaper carry
// Graphite, Chromium does not (the font check of the test layers shapes it with HarfBuzz).
const graphiteOnly = ["awami-nastaliq"];

let web: WebEdition;
let fontsScript: string;

beforeAll(async () => {
  fontsScript = await bundleModule("src/fonts/index.ts", "VarqelFonts");
  web = await startWebEdition();
});
afterAll(async () => {
  await web?.close();
});

async function pageWithLoader(): Promise<Page> {
  const page = await web.newPage();
  await page.addScriptTag({ content: fontsScript });
  return page;
}

describe("built-in fonts in the Web edition", () => {
  it("ships every font but the unavailable ones", () => {
    const missing = builtInFonts.filter((font) => !shipped.includes(font)).map((font) => font.key);
    expect(missing.sort()).toEqual([...unavailable].sort());
  });

  it("loads every shipped font as a face that joins Urdu letters", async () => {
    const page = await pageWithLoader();
    const results = await page.evaluate(
      async ({ keys, sample }) => {
        const context = document.createElement("canvas").getContext("2d")!;
        const width = (font: string, text: string) => {
          context.font = font;
          return context.measureText(text).width;
        };
        // Letters kept apart by zero-width non-joiners take their isolated forms.
        const apart = [...sample].join("\u200C");
        const out: { key: string; error?: string; usable?: boolean; joins?: boolean; own?: boolean }[] = [];
        for (const key of keys) {
          const entry = window.VarqelFonts.getFontOrDefault(key);
          try {
            await window.VarqelFonts.loadFont(key);
          } catch (error) {
            out.push({ key, error: String(error) });
            continue;
          }
          const font = `40px "${entry.cssFamily}", monospace`;
          out.push({
            key,
            usable: document.fonts.check(font, sample),
            joins: width(font, sample) !== width(font, apart),
            own: width(font, sample) !== width("40px monospace", sample),
          });
        }
        return out;
      },
      { keys: shipped.map((font) => font.key), sample: URDU_SAMPLE },
    );
    expect(results).toEqual(
      shipped.map((font) => ({ key: font.key, usable: true, joins: !graphiteOnly.includes(font.key), own: true })),
    );

    // A sample line per font, kept with the test results for a look by eye.
    await page.evaluate(
      ({ fonts, sample }) => {
        document.body.replaceChildren(
          ...fonts.map(({ label, stack }) => {
            const line = document.createElement("div");
            line.dir = "rtl";
            line.style.cssText = "font-size: 28px; line-height: 2";
            line.style.fontFamily = stack;
            line.textContent = `${sample} — ${label}`;
            return line;
          }),
        );
      },
      { fonts: shipped.map((f) => ({ label: f.label, stack: fontFamilyStack(f.key) })), sample: URDU_SAMPLE },
    );
    await mkdir(new URL("../../test-results/", import.meta.url), { recursive: true });
    await page.screenshot({ path: new URL("../../test-results/font-samples.png", import.meta.url).pathname, fullPage: true });
    await page.close();
  });

  it("fails on an unavailable font and on a too-small file, then fetches again", async () => {
    const page = await pageWithLoader();
    let served = 0;
    await page.route("**/fonts/Amiri-Regular.ttf", async (route) => {
      served += 1;
      if (served === 1) await route.fulfill({ status: 200, body: Buffer.alloc(999), contentType: "font/ttf" });
      else await route.fallback();
    });
    const outcome = await page.evaluate(async () => {
      const settle = (promise: Promise<unknown>) =>
        promise.then(
          (value) => (value instanceof Uint8Array ? `${value.length} bytes` : "loaded"),
          (error: Error) => error.message,
        );
      return {
        missingBytes: await settle(window.VarqelFonts.loadFontBytes("tazmero")),
        missingFace: await settle(window.VarqelFonts.loadFont("tazmero")).then((text) => text !== "loaded"),
        tooSmall: await settle(window.VarqelFonts.loadFontBytes("amiri")),
        again: await settle(window.VarqelFonts.loadFontBytes("amiri")),
      };
    });
    expect(outcome.missingBytes).toBe("Could not load font: Tazmero");
    expect(outcome.missingFace).toBe(true);
    expect(outcome.tooSmall).toBe("Font file too small: Amiri");
    expect(outcome.again).toMatch(/^\d{6,} bytes$/);
    expect(served).toBe(2);
    await page.close();
  });

  it("serves the kashida companions, whose tatweel is a fifth of an em", async () => {
    const page = await web.newPage();
    const widths = await page.evaluate(async () => {
      const files = ["NafeesNaskh", "NafeesPakistaniNaskh", "NafeesRiqa", "NafeesTahreerNaskh"];
      const context = document.createElement("canvas").getContext("2d")!;
      const out: number[] = [];
      for (const name of files) {
        const face = new FontFace(`Companion ${name}`, `url("/fonts/kashida/Kashida-${name}-Regular.ttf")`);
        await face.load();
        document.fonts.add(face);
        context.font = `100px "Companion ${name}"`;
        out.push(Math.round(context.measureText("\u0640\u0640\u0640").width));
      }
      return out;
    });
    expect(widths).toEqual([60, 60, 60, 60]);
    await page.close();
  });
});
