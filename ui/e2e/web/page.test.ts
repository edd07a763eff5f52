import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startWebEdition, type WebEdition } from "../support/browser";

let web: WebEdition;
beforeAll(async () => {
  web = await startWebEdition();
});
afterAll(async () => {
  await web?.close();
});

describe("the Web edition page", () => {
  it("is a right-to-left Urdu page with the product title and renders into #root", async () => {
    const page = await web.newPage();
    const root = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      dir: document.documentElement.dir,
      title: document.title,
      referrer: document.querySelector('meta[name="referrer"]')?.getAttribute("content"),
      robots: document.querySelector('meta[name="robots"]')?.getAttribute("content"),
    }));
    expect(root).toEqual({
      lang: "ur",
      dir: "rtl",
      title: "Varqel Multiplatform — ورقیل ملٹی پلیٹ فارم",
      referrer: "no-referrer",
      robots: "noindex, nofollow",
    });
    await page.waitForSelector("#root > *");
    await page.close();
  });
});
