import { copyFileSync, existsSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, join } from "node:path";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Frame, Page } from "../../documents/model";
import { useDocumentStore } from "../../documents/store";
import type { TabledLayoutResult } from "../../hostCalls";
import { installHostDouble, uninstallHostDouble, type HostDouble } from "../../testing/hostDouble";
import { exportPdfToUserFile, outputFailure } from "../print/pdfOutput";
import { exportPdf, renderVectorPdf } from "./exportPdf";
import hostLayoutJson from "./fixtures/nastaliq-28px-layout-table.json";
import { importedWords, pdfJsTexts } from "../../imports/pdfImportTestKit";
import { pageSizes, poppler, renderFirstPage, savedPdf } from "./popplerTestKit";
import { isVectorExportable } from "./vectorExportable";

const fontFolder = "/usr/share/fonts/truetype/noto/";

function textFrame(patch: Partial<Frame> = {}): Frame {
  return {
    id: "frame-1", x: 100, y: 100, width: 300, height: 200, text: "", fontSize: 28, fontKey: "noto-nastaliq",
    lang: "ur", dir: "rtl", bold: false, italic: false, underline: false, align: "right", color: "#000000",
    lineHeight: 1.7, letterSpacing: 0, fill: "transparent", borderWidth: 0, borderColor: "#e3dccf",
    isPageFrame: false, kind: "text", ...patch,
  };
}

/** The words of poppler's text without the direction marks it puts around runs. */
function words(text: string): string[] {
  return text.replace(/[\u202a-\u202e]/g, "").split(/\s+/).filter((word) => word !== "");
}

function page(id: string, frames: Frame[], width = 794, height = 1123): Page {
  return { id, width, height, frames };
}

// A glyph 20 px square drawn 10 px into the frame, its outline given once in the answer's table;
// a space after it has no outline.
const squareLayout: TabledLayoutResult = {
  lines: [{
    glyphs: [
      { glyph_id: 5, cluster: 0, pen_x: 10, pen_y: 30, x_offset: 0, y_offset: 0, outline: 0 },
      { glyph_id: 3, cluster: 1, pen_x: 30, pen_y: 30, x_offset: 0, y_offset: 0 },
    ],
    width: 20,
    baseline_y: 30,
  }],
  used_height: 40,
  rtl: true,
  outlines: ["M0 -20L20 -20L20 0L0 0Z"],
};

// The host's layout_text answer, with its outline table, for hostText in Noto Nastaliq Urdu at
// 28 px, frame width 300, line height 1.7, pad 12, top −3.
const hostText = "سال 2024 میں ہم نے\nیہ کتاب لکھی";
const hostLayout = hostLayoutJson as TabledLayoutResult;

let double: HostDouble;
let folder = "";
let chosenPath = "";
const layoutCalls = () => double.callsOf("layout_text");
const loggedSources = () => double.callsOf("log_error").map(({ source }) => source);
const questions = () => double.messages.map(({ message }) => message);
const written = () => double.callsOf("plugin:fs|write_file").map(({ path }) => path as string);

beforeEach(() => {
  folder = mkdtempSync(join(tmpdir(), "varqel-export-test-"));
  chosenPath = join(folder, "chosen.pdf");
  // The files go to a real folder, where poppler reads them.
  double = installHostDouble();
  double.saveAnswers.push(chosenPath);
  double.answer("plugin:path|resolve_directory", () => folder);
  double.answer("plugin:fs|write_file", ({ path, data }) => writeFileSync(path as string, data as Uint8Array));
  double.answer("plugin:fs|exists", ({ path }) => existsSync(path as string));
  double.answer("plugin:fs|copy_file", ({ fromPath, toPath }) => copyFileSync(fromPath as string, toPath as string));
  double.answer("layout_text", ({ text }) => {
    if ((text as string).includes("FAIL")) throw "Failed to parse font (not a valid ttf/otf)";
    if ((text as string).includes("☃")) return { ...squareLayout, missing: [0x2603, 0x1f600] };
    return text === hostText ? hostLayout : squareLayout;
  });
  double.answer("log_error", () => "/var/log/vqr_error.log");
  // Built-in fonts are fetched from the served UI; here they come from the system's copies, and
  // the interface font from the gathered fonts.
  vi.stubGlobal("fetch", async (url: string) =>
    new Response(readFileSync(url.startsWith("/fonts/ui/") ? `public${url}` : fontFolder + basename(url))),
  );
});

afterEach(() => {
  uninstallHostDouble();
  vi.unstubAllGlobals();
  document.body.replaceChildren();
});

describe("isVectorExportable", () => {
  const plain = page("p", [textFrame({ text: "سلام", html: "<div>سلام</div><div><br></div>" })]);
  it.each([
    ["plain text frames", [plain], true],
    ["a page number", [{ ...plain, pageNumber: { value: 1, style: "decimal" as const } }], false],
    ["a rotated picture", [page("p", [textFrame({ kind: "image", rotation: 5 })])], false],
    ["a bold frame", [page("p", [textFrame({ bold: true })])], false],
    ["letter spacing", [page("p", [textFrame({ letterSpacing: 1 })])], false],
    ["a strong element", [page("p", [textFrame({ html: "<div><strong>x</strong></div>" })])], false],
    ["the word text-align", [page("p", [textFrame({ html: '<div style="text-align: left">x</div>' })])], false],
    ["a poem", [page("p", [textFrame({ html: '<div data-varqel-poem="stacked"></div>' })])], false],
    ["a line break alone", [page("p", [textFrame({ html: "<div>a<br>b</div>" })])], true],
    ["an unrotated shape and picture", [page("p", [textFrame({ kind: "shape" }), textFrame({ kind: "image" })])], true],
  ])("%s → %s", (_name, pages, expected) => {
    expect(isVectorExportable(pages)).toBe(expected);
  });
});

// Real jsPDF, poppler and pdf.js: slow on a machine busy with other builds.
describe("renderVectorPdf", { timeout: 30000 }, () => {
  it("gives every page its own size and orientation", async () => {
    const path = savedPdf((await renderVectorPdf([page("a", []), page("b", [], 1123, 794), page("c", [], 500, 500)], { embedFonts: false })).bytes);
    expect(pageSizes(path)).toEqual(["595.5 x 842.25", "842.25 x 595.5", "375 x 375"]);
  });

  it("draws the layout's outlines at the frame's place, over its background, with the frame's layout arguments", async () => {
    const frames = [textFrame({ text: "سلام", color: "#0000ff", fill: "#ffff00" }), textFrame({ id: "frame-2", y: 400, text: "   " })];
    const path = savedPdf((await renderVectorPdf([page("a", frames)], { embedFonts: false })).bytes);
    expect(layoutCalls()).toHaveLength(1);
    expect(layoutCalls()[0]).toMatchObject({ text: "سلام", fontSize: 28, frameWidth: 300, align: "right", lineHeight: 1.7, pad: 0, top: -3, outlines: "table" });
    const picture = renderFirstPage(path);
    expect(picture.pixel(120, 120)).toEqual([0, 0, 255]);
    expect(picture.pixel(140, 140)).toEqual([255, 255, 0]);
    expect(picture.pixel(90, 90)).toEqual([255, 255, 255]);
    expect(poppler("pdffonts", path)).not.toMatch(/Identity-H/);
    expect(poppler("pdftotext", path, "-").trim()).toBe("");
  });

  it("writes a glyph met in several frames once, as one form, and draws it at each glyph's place", async () => {
    const frames = [textFrame({ text: "سلام" }), textFrame({ id: "frame-2", x: 500, y: 600, text: "دل" })];
    const bytes = (await renderVectorPdf([page("a", frames)], { embedFonts: false })).bytes;
    const content = new TextDecoder("latin1").decode(bytes);
    expect(content.match(/\/Subtype \/Form/g)).toHaveLength(1);
    expect(content.match(/ Do\b/g)).toHaveLength(2);
    const picture = renderFirstPage(savedPdf(bytes));
    for (const [x, y] of [[100, 100], [500, 600]]) {
      expect(picture.pixel(x + 11, y + 11)).toEqual([0, 0, 0]);
      expect(picture.pixel(x + 29, y + 29)).toEqual([0, 0, 0]);
      expect(picture.pixel(x + 31, y + 20)).toEqual([255, 255, 255]);
      expect(picture.pixel(x + 20, y + 8)).toEqual([255, 255, 255]);
    }
  });

  it("draws a real Nastaliq layout inside its frame and nowhere else", async () => {
    const path = savedPdf((await renderVectorPdf([page("a", [textFrame({ text: hostText, color: "#000000" })])], { embedFonts: false })).bytes);
    const picture = renderFirstPage(path);
    let inside = 0;
    let outside = 0;
    for (let y = 0; y < 1000; y++) {
      for (let x = 0; x < 794; x++) {
        if (picture.pixel(x, y)[0] > 128) continue;
        if (x >= 100 && x < 400 && y >= 100 && y < 300) inside++;
        else outside++;
      }
    }
    expect(inside).toBeGreaterThan(1000);
    expect(outside).toBe(0);
    // the second line's ink lies below the first baseline (139 px on the page)
    let below = 0;
    for (let y = 150; y < 230; y++) for (let x = 100; x < 400; x++) if (picture.pixel(x, y)[0] <= 128) below++;
    expect(below).toBeGreaterThan(500);
  });

  it("refuses to leave out a frame whose layout fails, naming the frame", async () => {
    const pages = [page("a", [textFrame({ text: "fine" })]), page("b", [textFrame({ id: "frame-77", text: "FAIL" })])];
    await expect(renderVectorPdf(pages, { embedFonts: false })).rejects.toThrow(
      "Page 2: The text of frame “frame-77” could not be laid out: Failed to parse font (not a valid ttf/otf). The PDF was not made.",
    );
  });
});

describe("the invisible text layer", { timeout: 30000 }, () => {
  // jsdom lays nothing out: ranges have no boxes, so the words are estimated from the frame's box.
  beforeEach(() => {
    Range.prototype.getBoundingClientRect = () => new DOMRect(0, 0, 0, 0);
  });

  function showPage(p: Page): void {
    useDocumentStore.setState({ pages: [p] });
    const pageEl = document.createElement("div");
    pageEl.className = "page";
    pageEl.setAttribute("data-page-id", p.id);
    for (const f of p.frames) {
      const frameEl = document.createElement("div");
      frameEl.setAttribute("data-frame-id", f.id);
      frameEl.textContent = f.text;
      frameEl.getBoundingClientRect = () => new DOMRect(f.x, f.y, f.width, f.height);
      pageEl.append(frameEl);
    }
    document.body.append(pageEl);
  }

  it("embeds the frame's font with Identity-H and gives the words back, digits in order", async () => {
    const p = page("tl", [textFrame({ text: "سال 2024 میں\nدوسری سطر" })]);
    showPage(p);
    const path = savedPdf((await renderVectorPdf([p], { embedFonts: true })).bytes);
    const fonts = poppler("pdffonts", path);
    expect(fonts).toMatch(/VQ_noto_nastaliq\s+CID TrueType\s+Identity-H\s+yes\s+\w+\s+yes/);
    const text = poppler("pdftotext", path, "-");
    for (const word of ["سال", "2024", "میں", "دوسری", "سطر"]) expect(text).toContain(word);
  });

  it("writes a word its own font lacks in the fallback font", async () => {
    // U+06A5 is in Noto Naskh Arabic but not in Noto Nastaliq Urdu.
    const p = page("fb", [textFrame({ text: "ڥلم سلام", fontKey: "noto-nastaliq" })]);
    showPage(p);
    const path = savedPdf((await renderVectorPdf([p], { embedFonts: true })).bytes);
    expect(poppler("pdffonts", path)).toMatch(/VQ_noto_naskh\s+CID TrueType\s+Identity-H\s+yes/);
    const text = poppler("pdftotext", path, "-");
    expect(text).toContain("ڥلم");
    expect(text).toContain("سلام");
  });

  it("gives words with word-final marks, punctuation and digits back as typed to pdf.js and poppler", async () => {
    // Words ending in a mark after other words, at the start of a line and at its end.
    const lines = ["کم نکلے دلِ ناداں", "دلِ ہے، کِتاب کیا؟", "میں۔ 2024 ۱۲۵۰ (سال) دلِ"];
    const p = page("order", [textFrame({ text: lines.join("\n"), width: 300, height: 300 })]);
    showPage(p);
    const path = savedPdf((await renderVectorPdf([p], { embedFonts: true })).bytes);
    const typed = lines.join(" ").split(" ");
    const bytes = new Uint8Array(readFileSync(path));
    expect(await importedWords(bytes)).toEqual(typed);
    // pdf.js gives each word as a text item of its own, as a browser's PDF reader copies it.
    expect(await pdfJsTexts(bytes)).toEqual(typed);
    // In poppler's reading order a word-final mark stays on its letter.
    const read = words(poppler("pdftotext", path, "-"));
    for (const word of typed.filter((w) => /\p{Mn}$/u.test(w))) expect(read).toContain(word);
    // Its content order assumes left-to-right lines, so a word whose last character is a mark or
    // a neutral sign (دلِ, ہے،) starts with it there; every other word comes back whole.
    const raw = words(poppler("pdftotext", "-raw", path, "-"));
    for (const word of ["کِتاب", "کیا؟", "میں۔", "2024", "۱۲۵۰", "ناداں"]) expect(raw).toContain(word);
  });

  it("writes Latin words a Nastaliq lacks in the interface font, so they can be found", async () => {
    const p = page("latin", [textFrame({ text: "یہ Urdu Press ہے" })]);
    showPage(p);
    const path = savedPdf((await renderVectorPdf([p], { embedFonts: true })).bytes);
    expect(poppler("pdffonts", path)).toMatch(/VQ_interface\s+CID TrueType\s+Identity-H\s+yes/);
    // Estimated word boxes of a right-to-left frame put the two words in the opposite order.
    expect(poppler("pdftotext", "-raw", path, "-")).toMatch(/\bUrdu\s+Press\b/);
    expect(loggedSources()).toEqual([]);
  });
});

describe("File ▸ Export PDF", () => {
  const exportVector = () => exportPdfToUserFile(() => exportPdf({ embedFonts: true }));

  it("writes the PDF to the temporary folder and copies it where the user chose", async () => {
    useDocumentStore.setState({ pages: [page("a", [textFrame({ text: "سلام" })]), page("b", [], 1123, 794)], fileName: "Ghazal" });
    expect(await exportVector()).toBe(`Exported ✓ ${chosenPath}`);
    expect(written()).toHaveLength(1);
    expect(basename(written()[0])).toMatch(/^varqel-vector-\d+\.pdf$/);
    expect(pageSizes(chosenPath)).toEqual(["595.5 x 842.25", "842.25 x 595.5"]);
  });

  it.each([
    { what: "a bare name gets .pdf", typed: "book", there: false, answer: 0, result: "book.pdf", asked: false },
    { what: "a name with another extension is kept", typed: "book.v2", there: false, answer: 0, result: "book.v2", asked: false },
    { what: "a name with .pdf is not asked about again", typed: "book.PDF", there: true, answer: 1, result: "book.PDF", asked: false },
    { what: "replacing book.pdf, which the panel never showed, is asked", typed: "book", there: true, answer: 0, result: "book.pdf", asked: true },
    { what: "Cancel keeps the old book.pdf", typed: "book", there: true, answer: 1, result: null, asked: true },
  ])("save panel: $what", async ({ typed, there, answer, result, asked }) => {
    useDocumentStore.setState({ pages: [page("a", [textFrame({ text: "سلام" })])], fileName: "Ghazal" });
    chosenPath = join(folder, typed);
    double.saveAnswers = [chosenPath];
    const completed = join(folder, result ?? "book.pdf");
    if (there) writeFileSync(completed, "old");
    double.messageAnswers.push(answer);
    expect(await exportVector()).toBe(result ? `Exported ✓ ${completed}` : null);
    expect(questions()).toEqual(asked ? [`“${completed}” already exists.\n\nReplace it?`] : []);
    if (result) expect(pageSizes(completed)).toEqual(["595.5 x 842.25"]);
    else expect(readFileSync(completed, "utf8")).toBe("old");
    if (result !== typed) expect(existsSync(chosenPath)).toBe(false);
  });

  it("names the characters no font has, which the PDF leaves out", async () => {
    useDocumentStore.setState({ pages: [page("a", [textFrame({ text: "دل ☃ 😀" }), textFrame({ id: "f2", text: "☃" })])] });
    expect(await exportVector()).toBe(
      `Exported ✓ ${chosenPath}. No font has “☃” (U+2603), “😀” (U+1F600): the PDF leaves them out.`,
    );
    expect(written()).toHaveLength(1);
  });

  it.each([
    ["a frame that cannot be laid out", [page("a", [textFrame({ id: "frame-9", text: "FAIL" })])], ["pdf-export", "pdf-export"]],
    ["a page number", [{ ...page("a", []), pageNumber: { value: 1, style: "decimal" as const } }], ["pdf-export"]],
  ])("hands a document with %s to the picture writer, which draws the pages on the canvas", async (_name, pages, logged) => {
    // jsdom shows no pages, so the picture writer has none to draw: its own sentence shows where the export went
    useDocumentStore.setState({ pages });
    const failure = await exportVector().then(
      () => null,
      (error: unknown) => error,
    );
    expect(await outputFailure("Couldn't export the PDF.", "pdf-export", failure)).toContain(
      "Couldn't export the PDF. No pages to print.",
    );
    expect(loggedSources()).toEqual(logged);
    expect(written()).toEqual([]);
  });

  it("reports a document without pages, logged under pdf-export, and writes nothing", async () => {
    useDocumentStore.setState({ pages: [] });
    const failure = await exportVector().then(
      () => null,
      (error: unknown) => error,
    );
    expect(await outputFailure("Couldn't export the PDF.", "pdf-export", failure)).toContain(
      "Couldn't export the PDF. No pages to export.",
    );
    expect(loggedSources()).toEqual(["pdf-export"]);
    expect(written()).toEqual([]);
  });
});
