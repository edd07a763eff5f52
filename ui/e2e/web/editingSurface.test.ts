// The editing surface in Chromium: pages, typing rules, kashida, frame gestures, pictures, credit mark.
import { execFileSync } from "node:child_process";
import { mkdtemp, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { smallAvifBase64 } from "../fixtures/pictures";
import { startEditingSurface } from "../support/harness";
import type { WebEdition } from "../support/browser";

type Json = Record<string, unknown>;

let web: WebEdition;
let standInDir: string;

beforeAll(async () => {
  standInDir = await mkdtemp(join(tmpdir(), "varqel-kashida-fonts-"));
  execFileSync("/usr/bin/python3", [new URL("../fixtures/make-kashida-stand-ins.py", import.meta.url).pathname, standInDir]);
  web = await startEditingSurface();
});

afterAll(async () => {
  await web?.close();
  if (standInDir) await rm(standInDir, { recursive: true, force: true });
});

declare global {
  interface Window {
    // the test page's handles on the stores and helpers
    varqel: any; // eslint-disable-line @typescript-eslint/no-explicit-any
  }
}

async function openSurface(init?: (page: Page) => Promise<void>): Promise<Page> {
  const page = await web.newPage(init);
  await page.waitForSelector(".page");
  return page;
}

/** Loads a one-page document whose main frame takes `main` and which holds `extra` frames. */
async function loadPage(page: Page, main: Json, extra: Json[] = [], pagePatch: Json = {}) {
  await page.evaluate(
    ({ main, extra, pagePatch }) => {
      const frame = { id: "main", x: 40, y: 40, width: 714, height: 1043, isPageFrame: true, kind: "text", text: "", ...main };
      const frames = [frame, ...extra.map((f, i) => ({ id: `extra-${i}`, kind: "text", text: "", ...f }))];
      window.varqel.doc.getState().loadDocument({ version: 1, pages: [{ id: "p1", width: 794, height: 1123, frames, ...pagePatch }] }, null, "Test");
    },
    { main, extra, pagePatch },
  );
  await page.waitForSelector('[data-frame-id="main"] .text-frame-edit');
}

function frameRecord(page: Page, id: string): Promise<Json> {
  return page.evaluate((id) => window.varqel.doc.getState().pages[0].frames.find((f: Json) => f.id === id), id);
}

describe("pages", () => {
  it("draws an A4 page at 794 × 1123 CSS pixels at zoom 1 with its page number", async () => {
    const page = await openSurface();
    await loadPage(page, {}, [], { pageNumber: { value: 12, style: "persian" } });
    const box = await page.locator(".page").boundingBox();
    expect([box?.width, box?.height]).toEqual([794, 1123]);
    const number = page.getByLabel("Page number");
    expect(await number.textContent()).toBe("۱۲");
    const numberBox = await number.boundingBox();
    expect(numberBox!.y + numberBox!.height).toBeCloseTo(box!.y + 1123 - 4, 0);
    await page.close();
  });
});

describe("typing", () => {
  async function typeInto(page: Page, frameId: string, keys: string) {
    await page.locator(`[data-frame-id="${frameId}"] .text-frame-edit`).click();
    await page.keyboard.type(keys);
  }

  it("turns Roman keys into Urdu letters and stores them without moving the caret", async () => {
    const page = await openSurface();
    await loadPage(page, { lang: "ur", dir: "rtl" });
    await typeInto(page, "main", "pakstan");
    const editor = page.locator('[data-frame-id="main"] .text-frame-edit');
    expect(await editor.innerText()).toBe("پاکستان");
    expect((await frameRecord(page, "main")).text).toBe("پاکستان");
    // Urdu typed into the empty paragraph of a right-to-left frame adds no direction
    expect(await editor.locator("div[dir]").count()).toBe(0);
    await page.close();
  });

  it.each([
    { lang: "ur", expected: "ئا" },
    { lang: "pnb", expected: "ئا" },
    { lang: "ar", expected: "ءا" },
  ])("seats a hamza before a letter on yeh only where the language asks ($lang)", async ({ lang, expected }) => {
    const page = await openSurface();
    await loadPage(page, { lang, dir: "rtl" });
    await typeInto(page, "main", "ua");
    expect(await page.locator('[data-frame-id="main"] .text-frame-edit').innerText()).toBe(expected);
    await page.close();
  });

  it("sets an empty paragraph of a right-to-left frame left to right when English is typed into it", async () => {
    const page = await openSurface();
    await loadPage(page, { lang: "ur", dir: "rtl", html: "<div>اردو</div><div><br></div>" });
    await page.evaluate(() => window.varqel.view.setState({ phonetic: false }));
    const editor = page.locator('[data-frame-id="main"] .text-frame-edit');
    await editor.click();
    await page.keyboard.press("Control+End");
    await page.keyboard.type("hello");
    expect(await editor.innerHTML()).toBe('<div>اردو</div><div dir="ltr">hello</div>');
    expect((await frameRecord(page, "main")).html).toBe('<div>اردو</div><div dir="ltr">hello</div>');
    await page.close();
  });

  it("inserts the extra-letter chord's letter in a language that has one", async () => {
    const page = await openSurface();
    await loadPage(page, { lang: "skr", dir: "rtl" });
    await typeInto(page, "main", "");
    await page.keyboard.press("Control+Alt+KeyN");
    expect(await page.locator('[data-frame-id="main"] .text-frame-edit').innerText()).toBe("\u0768");
    await page.close();
  });

  it("keeps the selection of the frame being edited while a command runs, and makes the command one step", async () => {
    const page = await openSurface();
    await loadPage(page, { html: "<div>ایک</div><div>دو</div>", text: "ایک\nدو" });
    const editor = page.locator('[data-frame-id="main"] .text-frame-edit');
    await editor.click();
    await page.keyboard.press("Control+End");
    const before = await page.evaluate(() => window.varqel.doc.getState().past.length);
    const ran = await page.evaluate(() =>
      window.varqel.withFrameEdit((_editor: HTMLElement, blocks: HTMLElement[]) => blocks.forEach((b) => (b.style.textAlign = "center"))),
    );
    expect(ran).toBe(true);
    const frame = await frameRecord(page, "main");
    expect(frame.html).toBe('<div>ایک</div><div style="text-align: center;">دو</div>');
    expect(await page.evaluate(() => window.varqel.doc.getState().past.length)).toBe(before + 1);
    await page.close();
  });
});

interface LineMeasure {
  inkWidths: number[];
  frameWidth: number;
}

/** Lines of the editor's characters by vertical centre; ink width from the first to the last non-space character. */
function measureLines(page: Page, frameId: string): Promise<LineMeasure> {
  return page.evaluate((frameId) => {
    const editor = document.querySelector<HTMLElement>(`[data-frame-id="${frameId}"] .text-frame-edit`)!;
    const walker = document.createTreeWalker(editor, NodeFilter.SHOW_TEXT);
    const lines: { centre: number; left: number; right: number }[] = [];
    for (let node = walker.nextNode() as Text | null; node; node = walker.nextNode() as Text | null) {
      for (let i = 0; i < node.data.length; i++) {
        if (/\s/.test(node.data[i])) continue;
        const range = document.createRange();
        range.setStart(node, i);
        range.setEnd(node, i + 1);
        const rect = range.getClientRects()[0];
        if (!rect || rect.width === 0) continue;
        const centre = rect.top + rect.height / 2;
        const line = lines.find((l) => Math.abs(l.centre - centre) <= rect.height / 2);
        if (line) {
          line.left = Math.min(line.left, rect.left);
          line.right = Math.max(line.right, rect.right);
        } else lines.push({ centre, left: rect.left, right: rect.right });
      }
    }
    lines.sort((a, b) => a.centre - b.centre);
    return { inkWidths: lines.map((l) => l.right - l.left), frameWidth: editor.getBoundingClientRect().width };
  }, frameId);
}

const urduWords =
  "یہ ایک مثال ہے جس میں اردو کے الفاظ ایک پیراگراف میں لکھے گئے ہیں تاکہ سطریں برابر کرنے کا طریقہ آزمایا جا سکے اور ہر سطر صفحے کی پوری چوڑائی تک پھیل جائے کتاب قلم دوات سیاہی کاغذ".split(
    " ",
  );

function textOfWords(count: number): string {
  return Array.from({ length: count }, (_, i) => urduWords[i % urduWords.length]).join(" ");
}

async function waitForKashida(page: Page, frameId: string, marker: "tatweel" | "span") {
  await page.waitForFunction(
    ({ frameId, marker }) => {
      const editor = document.querySelector(`[data-frame-id="${frameId}"] .text-frame-edit`);
      return marker === "tatweel" ? editor?.textContent?.includes("\u0640") : !!editor?.querySelector("[data-varqel-kashida]");
    },
    { frameId, marker },
    { timeout: 10_000 },
  );
}

async function threeLineParagraph(page: Page, main: Json, firstCount = 26) {
  for (let words = firstCount; words < 60; words += 2) {
    await loadPage(page, { align: "justify", fontSize: 32, ...main, text: textOfWords(words) });
    await page.evaluate(() => document.fonts.ready);
    const lines = await page.evaluate(() => {
      const editor = document.querySelector<HTMLElement>('[data-frame-id="main"] .text-frame-edit')!;
      const lineHeight = parseFloat(getComputedStyle(editor).lineHeight);
      return Math.round(editor.querySelector("div")!.getBoundingClientRect().height / lineHeight);
    });
    if (lines === 3) return;
  }
  throw new Error("no three-line paragraph");
}

describe("kashida on the page", () => {
  // Noto Nastaliq Urdu's tatweel is shaped without advance, so tatweels cannot widen its lines; Mirza's can.
  it("stretches a justified Nastaliq paragraph with tatweels after blur and takes them out on focus and in the saved file", async () => {
    const page = await openSurface();
    await threeLineParagraph(page, { fontKey: "mirza", fontSize: 37 }, 30);
    await waitForKashida(page, "main", "tatweel");
    const { inkWidths, frameWidth } = await measureLines(page, "main");
    expect(inkWidths).toHaveLength(3);
    for (const width of inkWidths.slice(0, 2)) expect(Math.abs(width - frameWidth)).toBeLessThanOrEqual(0.5);

    await page.locator('[data-frame-id="main"] .text-frame-edit').click();
    const focused = await page.evaluate(() => {
      const editor = document.querySelector('[data-frame-id="main"] .text-frame-edit')!;
      return { text: editor.textContent, spans: editor.querySelectorAll("[data-varqel-kashida]").length };
    });
    expect(focused.text).not.toContain("\u0640");
    expect(focused.spans).toBe(0);
    await page.keyboard.type(" ");
    const saved = await page.evaluate(() => JSON.stringify(window.varqel.doc.getState().toDocFile()));
    expect(saved).not.toContain("\u0640");
    expect(saved).not.toContain("data-varqel-kashida");
    await page.close();
  });

  it.each([
    { case: "kashida is off", kashida: false, main: { fontKey: "mirza", fontSize: 37 } },
    { case: "the paragraph is right-aligned", kashida: true, main: { fontKey: "mirza", fontSize: 37, align: "right" } },
    { case: "the font has neither a tatweel nor a words partner", kashida: true, main: { fontKey: "gulzar", fontSize: 37 } },
  ])("leaves a paragraph alone when $case", async ({ kashida, main }) => {
    const page = await openSurface();
    await page.evaluate((kashida) => window.varqel.view.setState({ kashida }), kashida);
    await loadPage(page, { align: "justify", ...main, text: textOfWords(30) });
    await page.evaluate(() => document.fonts.ready);
    await page.waitForTimeout(800);
    const html = await page.evaluate(() => {
      window.varqel.applyKashida(window.varqel.getFrameEditors());
      return document.querySelector(".text-frame-edit")!.innerHTML;
    });
    expect(html).not.toContain("\u0640");
    expect(html).not.toContain("data-varqel-kashida");
    await page.close();
  });

  it("sets whole words in the kashida-words partner when the font has no tatweel", async () => {
    const plain = await readFile(join(standInDir, "plain.ttf"));
    const words = await readFile(join(standInDir, "words.ttf"));
    const page = await openSurface(async (p) => {
      await p.route(
        (url) => decodeURIComponent(url.pathname).startsWith("/fonts/Jameel Noori"),
        (route) =>
          route.fulfill({
            contentType: "font/ttf",
            body: decodeURIComponent(new URL(route.request().url()).pathname).includes("Kasheeda") ? words : plain,
          }),
      );
    });
    await threeLineParagraph(page, { fontKey: "jameel-noori-nastaleeq" });
    await waitForKashida(page, "main", "span");
    const stretched = await page.evaluate(() => {
      const editor = document.querySelector('[data-frame-id="main"] .text-frame-edit')!;
      const spans = Array.from(editor.querySelectorAll<HTMLElement>("[data-varqel-kashida]"));
      return { families: spans.map((s) => s.style.fontFamily), text: editor.textContent };
    });
    expect(stretched.families.length).toBeGreaterThan(0);
    for (const family of stretched.families) expect(family.startsWith('"Jameel Noori Kasheeda"')).toBe(true);
    expect(stretched.text).not.toContain("\u0640");
    await page.locator('[data-frame-id="main"] .text-frame-edit').click();
    expect(await page.locator("[data-varqel-kashida]").count()).toBe(0);
    await page.close();
  });
});

describe("frame gestures", () => {
  async function dragBy(page: Page, selector: string, dx: number, dy: number) {
    const box = (await page.locator(selector).boundingBox())!;
    const x = box.x + box.width / 2;
    const y = box.y + box.height / 2;
    await page.mouse.move(x, y);
    await page.mouse.down();
    for (let step = 1; step <= 10; step++) await page.mouse.move(x + (dx * step) / 10, y + (dy * step) / 10);
    await page.mouse.up();
  }

  const boxFrame = { x: 200, y: 200, width: 100, height: 100, lang: "ur", dir: "rtl" };

  async function selectBox(page: Page) {
    await loadPage(page, {}, [boxFrame]);
    await page.evaluate(() => window.varqel.doc.getState().selectFrame("extra-0"));
    await page.waitForSelector('[data-frame-id="extra-0"] .frame-handle--w');
  }

  it("resizes from the west handle keeping the right edge, and one undo restores the frame", async () => {
    const page = await openSurface();
    await selectBox(page);
    await dragBy(page, '[data-frame-id="extra-0"] .frame-handle--w', 90, 0);
    const resized = await frameRecord(page, "extra-0");
    expect([resized.x, resized.width]).toEqual([276, 24]);
    await page.evaluate(() => window.varqel.doc.getState().undo());
    const restored = await frameRecord(page, "extra-0");
    expect([restored.x, restored.y, restored.width, restored.height]).toEqual([200, 200, 100, 100]);
    await page.close();
  });

  it("moves half as far on the page as the pointer at zoom 2", async () => {
    const page = await openSurface();
    await selectBox(page);
    await page.evaluate(() => window.varqel.view.getState().setZoom(2));
    await dragBy(page, '[data-frame-id="extra-0"] .frame-move-grip', 100, 0);
    const moved = await frameRecord(page, "extra-0");
    expect([moved.x, moved.y]).toEqual([250, 200]);
    await page.close();
  });

  it("rotates in 15° steps with Shift held, as one undo step", async () => {
    const page = await openSurface();
    await selectBox(page);
    const frameBox = (await page.locator('.text-frame[data-frame-id="extra-0"]').boundingBox())!;
    const knob = (await page.locator('[data-frame-id="extra-0"] .rotate-handle-knob').boundingBox())!;
    const centre = { x: frameBox.x + frameBox.width / 2, y: frameBox.y + frameBox.height / 2 };
    const start = { x: knob.x + knob.width / 2, y: knob.y + knob.height / 2 };
    const radius = Math.hypot(start.x - centre.x, start.y - centre.y);
    await page.mouse.move(start.x, start.y);
    await page.keyboard.down("Shift");
    await page.mouse.down();
    const angles: number[] = [];
    for (let step = 1; step <= 8; step++) {
      // a quarter turn clockwise, from below the centre round to its left
      const turn = Math.PI / 2 + (step / 8) * (Math.PI / 2 - 0.05);
      await page.mouse.move(centre.x + radius * Math.cos(turn), centre.y + radius * Math.sin(turn));
      angles.push(Number((await frameRecord(page, "extra-0")).rotation));
    }
    await page.mouse.up();
    await page.keyboard.up("Shift");
    for (const angle of angles) expect(angle % 15).toBe(0);
    expect(angles[angles.length - 1]).toBe(90);
    await page.evaluate(() => window.varqel.doc.getState().undo());
    expect((await frameRecord(page, "extra-0")).rotation).toBeUndefined();
    await page.close();
  });

  it("deletes a frame from its delete button and shows no handles on the main frame", async () => {
    const page = await openSurface();
    await selectBox(page);
    await page.locator('[data-frame-id="extra-0"] .frame-delete').click();
    expect(await page.evaluate(() => window.varqel.doc.getState().pages[0].frames.length)).toBe(1);
    await page.evaluate(() => window.varqel.doc.getState().selectFrame("main"));
    expect(await page.locator('[data-frame-id="main"] .varqel-chrome').count()).toBe(0);
    expect(await page.locator(".margin-guide").count()).toBe(1);
    await page.close();
  });
});

describe("Insert Picture", () => {
  async function insertFile(page: Page, file: { name: string; mimeType: string; buffer: Buffer }) {
    const chooser = page.waitForEvent("filechooser");
    await page.locator("#insert-picture").click();
    await (await chooser).setFiles(file);
    await page.waitForFunction(() => window.varqel.doc.getState().pages[0].frames.some((f: Json) => f.kind === "image"));
    return page.evaluate(() => window.varqel.doc.getState().pages[0].frames.find((f: Json) => f.kind === "image"));
  }

  it("fits a 3000 × 1000 picture into 60 % of the A4 width, centred", async () => {
    const page = await openSurface();
    await loadPage(page, {});
    const png = await page.evaluate(() => {
      const canvas = document.createElement("canvas");
      canvas.width = 3000;
      canvas.height = 1000;
      canvas.getContext("2d")!.fillRect(0, 0, 3000, 1000);
      return canvas.toDataURL("image/png").split(",")[1];
    });
    const frame = await insertFile(page, { name: "wide.png", mimeType: "image/png", buffer: Buffer.from(png, "base64") });
    expect([frame.x, frame.y, frame.width, frame.height]).toEqual([159, 482, 476, 159]);
    await page.close();
  });

  it("keeps an AVIF picture through saving and reopening by storing it as PNG", async () => {
    const page = await openSurface();
    await loadPage(page, {});
    const frame = await insertFile(page, { name: "small.avif", mimeType: "image/avif", buffer: Buffer.from(smallAvifBase64, "base64") });
    expect(String(frame.src).startsWith("data:image/png;base64,")).toBe(true);
    expect([frame.width, frame.height]).toEqual([30, 24]); // 30 × 20, raised to the smallest frame side
    const reopened = await page.evaluate(() => {
      const text = JSON.stringify(window.varqel.doc.getState().toDocFile(), null, 2);
      window.varqel.doc.getState().loadDocument(JSON.parse(text), null, "Reopened");
      return window.varqel.doc.getState().pages[0].frames.find((f: Json) => f.kind === "image");
    });
    expect(reopened.src).toBe(frame.src);
    await page.waitForFunction(() => (document.querySelector(".frame-picture") as HTMLImageElement | null)?.naturalWidth === 30);
    await page.close();
  });
});

describe("print preview and the credit mark", () => {
  it.each([
    { numbered: false, left: 273.37, right: 520.63 },
    { numbered: true, left: 28, right: 275.26 },
  ])("places the mark on A4 (page number: $numbered) and shows the editors read-only", async ({ numbered, left, right }) => {
    const page = await openSurface();
    await loadPage(page, { text: "اردو" }, [], numbered ? { pageNumber: { value: 1, style: "decimal" } } : {});
    await page.evaluate(() => window.varqel.view.getState().setViewMode("preview"));
    const mark = page.locator("img.print-footer.varqel-chrome");
    const pageBox = (await page.locator(".page").boundingBox())!;
    const box = (await mark.boundingBox())!;
    expect(box.x - pageBox.x).toBeCloseTo(left, 1);
    expect(box.x + box.width - pageBox.x).toBeCloseTo(right, 1);
    expect(box.y - pageBox.y).toBeCloseTo(1086.02, 1);
    expect(box.y + box.height - pageBox.y).toBeCloseTo(1111, 1);
    expect(await page.locator(".text-frame-edit").getAttribute("contenteditable")).toBe("false");
    await page.close();
  });

  it("draws the mark on a page picture at three times its size and position at scale 3", async () => {
    const page = await openSurface();
    const boxes = await page.evaluate(() => {
      const inkBox = (scale: number) => {
        const canvas = document.createElement("canvas");
        canvas.width = 794 * scale;
        canvas.height = 1123 * scale;
        window.varqel.drawCreditMark(canvas, 794, 1123, false);
        const { data, width, height } = canvas.getContext("2d")!.getImageData(0, 0, canvas.width, canvas.height);
        let x0 = width, y0 = height, x1 = 0, y1 = 0;
        for (let y = 0; y < height; y++)
          for (let x = 0; x < width; x++)
            if (data[(y * width + x) * 4 + 3] > 0) {
              x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
            }
        return [x0, y0, x1 + 1, y1 + 1];
      };
      return { one: inkBox(1), three: inkBox(3) };
    });
    expect(boxes.one[0]).toBeGreaterThanOrEqual(273);
    expect(boxes.one[2]).toBeLessThanOrEqual(521);
    boxes.three.forEach((edge, i) => expect(Math.abs(edge - boxes.one[i] * 3)).toBeLessThanOrEqual(3));
    await page.close();
  });
});
