// Saving and picking files in the Web edition, in Chromium.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { bundleModule } from "../support/bundle";
import { startWebEdition, type WebEdition } from "../support/browser";

declare global {
  interface Window {
    VarqelBrowserFiles: typeof import("../../src/browserFiles");
    picked?: Promise<File | null>;
  }
}

let web: WebEdition;
let script: string;

beforeAll(async () => {
  script = await bundleModule("src/browserFiles.ts", "VarqelBrowserFiles");
  web = await startWebEdition();
});
afterAll(async () => {
  await web?.close();
});

async function page() {
  const p = await web.newPage();
  await p.addScriptTag({ content: script });
  return p;
}

describe("browser files", () => {
  it("downloads bytes under the given name", async () => {
    const p = await page();
    const [download] = await Promise.all([
      p.waitForEvent("download"),
      p.evaluate(() => window.VarqelBrowserFiles.downloadBlob("متن.txt", new TextEncoder().encode("سلام"), "text/plain")),
    ]);
    expect(download.suggestedFilename()).toBe("متن.txt");
    const stream = await download.createReadStream();
    const chunks: Buffer[] = [];
    for await (const chunk of stream) chunks.push(chunk as Buffer);
    expect(Buffer.concat(chunks).toString("utf8")).toBe("سلام");
    await p.close();
  });

  it("answers the picked file, or null when the picker closes without one", async () => {
    const p = await page();
    const [chooser] = await Promise.all([
      p.waitForEvent("filechooser"),
      p.evaluate(() => {
        window.picked = window.VarqelBrowserFiles.pickFile(".vqm");
      }),
    ]);
    expect(chooser.isMultiple()).toBe(false);
    await chooser.setFiles({ name: "doc.vqm", mimeType: "application/json", buffer: Buffer.from('{"version":1}') });
    const picked = await p.evaluate(async () => {
      const file = await window.picked;
      return file && { name: file.name, text: await file.text() };
    });
    expect(picked).toEqual({ name: "doc.vqm", text: '{"version":1}' });

    const [dismissed] = await Promise.all([
      p.waitForEvent("filechooser"),
      p.evaluate(() => {
        window.picked = window.VarqelBrowserFiles.pickFile();
      }),
    ]);
    expect(dismissed).toBeTruthy();
    // Closing the system picker gives the focus back to the window.
    const none = await p.evaluate(() => {
      window.dispatchEvent(new Event("focus"));
      return window.picked;
    });
    expect(none).toBeNull();
    await p.close();
  });
});
