// What an export leaves alive once it is over: not what its document holds (the pages' content, the
// embedded fonts), most of what an export holds, whoever keeps the document itself.
import { readFileSync } from "node:fs";
import { basename } from "node:path";
import { setFlagsFromString } from "node:v8";
import { runInNewContext } from "node:vm";
import { jsPDF } from "jspdf";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Frame, Page } from "../../documents/model";
import { useDocumentStore } from "../../documents/store";
import type { TabledLayoutResult } from "../../hostCalls";
import { installHostDouble, uninstallHostDouble } from "../../testing/hostDouble";
import { renderVectorPdf } from "./exportPdf";

setFlagsFromString("--expose-gc");
const collectGarbage = runInNewContext("gc") as () => void;

const square: TabledLayoutResult = {
  lines: [{ glyphs: [{ glyph_id: 5, cluster: 0, pen_x: 10, pen_y: 30, x_offset: 0, y_offset: 0, outline: 0 }], width: 20, baseline_y: 30 }],
  used_height: 40,
  rtl: true,
  outlines: ["M0 -20L20 -20L20 0L0 0Z"],
};

function textPage(id: string, text: string): Page {
  const frame: Frame = {
    id: `${id}-frame`, x: 100, y: 100, width: 300, height: 200, text, fontSize: 28, fontKey: "noto-nastaliq", lang: "ur",
    dir: "rtl", bold: false, italic: false, underline: false, align: "right", color: "#000000", lineHeight: 1.7,
    letterSpacing: 0, fill: "transparent", borderWidth: 0, borderColor: "#e3dccf", isPageFrame: true, kind: "text",
  };
  return { id, width: 794, height: 1123, frames: [frame] };
}

/** The page elements the text layer reads its words from; jsdom lays nothing out, so their boxes are given. */
function showPages(pages: readonly Page[]): void {
  useDocumentStore.setState({ pages: [...pages] });
  for (const p of pages) {
    const pageElement = document.createElement("div");
    pageElement.className = "page";
    pageElement.setAttribute("data-page-id", p.id);
    const frameElement = document.createElement("div");
    frameElement.setAttribute("data-frame-id", p.frames[0].id);
    frameElement.textContent = p.frames[0].text;
    frameElement.getBoundingClientRect = () => new DOMRect(100, 100, 300, 200);
    pageElement.append(frameElement);
    document.body.append(pageElement);
  }
}

/** Every document the library makes from here on, held weakly. */
let made: WeakRef<jsPDF>[] = [];
const noteDocument: [string, (this: jsPDF) => void] = ["initialized", function () {
  made.push(new WeakRef(this));
}];
const apiEvents = (jsPDF.API as unknown as { events: unknown[] }).events;

beforeEach(() => {
  made = [];
  apiEvents.push(noteDocument);
  Range.prototype.getBoundingClientRect = () => new DOMRect(0, 0, 0, 0);
  installHostDouble().answer("layout_text", ({ text }) => {
    if ((text as string).includes("FAIL")) throw "Failed to parse font (not a valid ttf/otf)";
    return square;
  });
  vi.stubGlobal("fetch", async (url: string) =>
    new Response(readFileSync(url.startsWith("/fonts/ui/") ? `public${url}` : `/usr/share/fonts/truetype/noto/${basename(url)}`)),
  );
});

afterEach(() => {
  apiEvents.splice(apiEvents.indexOf(noteDocument), 1);
  uninstallHostDouble();
  vi.unstubAllGlobals();
  document.body.replaceChildren();
});

/**
 * The export documents (of more than one page; a blank one has a single page) that are still alive
 * after a full collection and still hold their pages' content, files, pictures or fonts' tables.
 */
async function exportDocumentsHeld(): Promise<number> {
  // a weak reference holds its target until the current job is over
  await new Promise((resolve) => setTimeout(resolve, 0));
  collectGarbage();
  return made
    .map((ref) => ref.deref())
    .filter((pdf) => pdf && pdf.getNumberOfPages() > 1)
    .filter((pdf) => {
      const stores = pdf!.internal as unknown as {
        pages: (unknown[] | undefined)[];
        vFS?: object;
        collections: object;
        getFont(name: string, style: string): { metadata?: unknown };
      };
      const fonts = Object.entries(pdf!.getFontList()).flatMap(([name, styles]) => styles.map((style) => stores.getFont(name, style)));
      return (
        stores.pages.some((content) => content?.length) ||
        Object.keys(stores.vFS ?? {}).length > 0 ||
        Object.keys(stores.collections).length > 0 ||
        fonts.some((font) => font.metadata)
      );
    }).length;
}

describe("a vector PDF export once it is over", { timeout: 30000 }, () => {
  it.each([
    ["made", [textPage("a", "سلام"), textPage("b", "دل")], true],
    ["failed on its second page", [textPage("a", "سلام"), textPage("b", "FAIL")], false],
  ])("lets go of what its document held when it has %s", async (_how, pages, succeeds) => {
    showPages(pages);
    const render = renderVectorPdf(pages, { embedFonts: true });
    if (succeeds) expect((await render).bytes.length).toBeGreaterThan(1000);
    else await expect(render).rejects.toThrow("The PDF was not made.");
    expect(made.length).toBeGreaterThan(0);
    expect(await exportDocumentsHeld()).toBe(0);
  });
});
