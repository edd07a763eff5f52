// Picture downscaling needs a real canvas and image decoder: the module runs in Chromium.
import type { Page } from "playwright-core";
import { build, type Rollup } from "vite";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startWebEdition, type WebEdition } from "../support/browser";

let web: WebEdition;
let page: Page;

async function bundleDownscale(): Promise<string> {
  const output = (await build({
    configFile: false,
    root: new URL("../..", import.meta.url).pathname,
    logLevel: "silent",
    build: {
      write: false,
      lib: { entry: "src/documents/files/downscale.ts", formats: ["iife"], name: "varqelDownscale" },
    },
  })) as Rollup.RollupOutput[];
  return output[0].output[0].code;
}

beforeAll(async () => {
  web = await startWebEdition();
  page = await web.newPage();
  await page.addScriptTag({ content: await bundleDownscale() });
});
afterAll(async () => {
  await web?.close();
});

interface Outcome {
  unchanged: boolean;
  type: string;
  width: number;
  height: number;
}

/** Draws a picture in the page, passes it through downscalePicture and describes the result. */
function downscaleIn(page: Page, width: number, height: number, mime: string, transparent: boolean): Promise<Outcome> {
  return page.evaluate(
    async ({ width, height, mime, transparent }) => {
      const canvas = document.createElement("canvas");
      canvas.width = width;
      canvas.height = height;
      const context = canvas.getContext("2d")!;
      if (!transparent) {
        context.fillStyle = "#2a6";
        context.fillRect(0, 0, width, height);
      }
      context.fillStyle = "#c33";
      context.fillRect(width / 4, height / 4, width / 2, height / 2);
      const source = mime === "image/gif" ? "data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7" : canvas.toDataURL(mime, 0.9);
      const { downscalePicture } = (window as unknown as { varqelDownscale: typeof import("../../src/documents/files/downscale") }).varqelDownscale;
      const result = await downscalePicture(source);
      const image = new Image();
      image.src = result;
      await image.decode();
      return { unchanged: result === source, type: result.slice(5, result.indexOf(";")), width: image.naturalWidth, height: image.naturalHeight };
    },
    { width, height, mime, transparent },
  );
}

describe("making a picture smaller", () => {
  it.each([
    [5000, 3000, "image/png", false, { unchanged: false, type: "image/jpeg", width: 2400, height: 1440 }],
    [3000, 5000, "image/png", true, { unchanged: false, type: "image/png", width: 1440, height: 2400 }],
    [1000, 800, "image/jpeg", false, { unchanged: true, type: "image/jpeg", width: 1000, height: 800 }],
    [1, 1, "image/gif", false, { unchanged: true, type: "image/gif", width: 1, height: 1 }],
  ])("%i × %i %s (transparent %s) becomes %o", async (width, height, mime, transparent, outcome) => {
    expect(await downscaleIn(page, width, height, mime, transparent)).toEqual(outcome);
  });
});
