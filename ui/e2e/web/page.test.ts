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
    // The served page as written; the running editor later puts the document's name in the title.
    const served = await (await fetch(web.baseUrl + "/index.html")).text();
    expect(served).toContain("<title>Varqel Multiplatform — ورقیل ملٹی پلیٹ فارم</title>");
    const page = await web.newPage();
    const root = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      dir: document.documentElement.dir,
      referrer: document.querySelector('meta[name="referrer"]')?.getAttribute("content"),
      robots: document.querySelector('meta[name="robots"]')?.getAttribute("content"),
    }));
    expect(root).toEqual({
      lang: "ur",
      dir: "rtl",
      referrer: "no-referrer",
      robots: "noindex, nofollow",
    });
    await page.waitForSelector("#root > *");
    await page.close();
  });
});
