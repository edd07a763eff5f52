// The tool handlers on the real document store, answered through the test host double.
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ensureOfflineProfile } from "../documents/files/workspace";
import { createFrameOfKind, type Frame } from "../documents/model";
import { useDocumentStore } from "../documents/store";
import { gate, installHostDouble, type HostDouble } from "../testing/hostDouble";
import { useToastStore } from "../toast";
import { svgAroundOutlines } from "./handlers";
import { answerAutomationCall } from "./listen";

let host: HostDouble;
let nextId = 1;

const store = () => useDocumentStore.getState();
const mainFrame = () => store().pages[0].frames[0];
const toast = () => useToastStore.getState().text;

interface Answer {
  id: number;
  ok: boolean;
  result: unknown;
}

function answers(): Answer[] {
  return host.callsOf("mcp_respond").map(({ id, ok, result }) => ({ id, ok, result }) as Answer);
}

async function call(tool: string, args: unknown = {}): Promise<Answer> {
  const id = nextId++;
  await answerAutomationCall({ id, tool, args });
  const answer = answers().find((candidate) => candidate.id === id);
  if (!answer) throw new Error(`no answer to ${tool}`);
  return answer;
}

async function result(tool: string, args: unknown = {}): Promise<Record<string, unknown>> {
  const answer = await call(tool, args);
  if (!answer.ok) throw new Error(`${tool} failed: ${answer.result}`);
  return answer.result as Record<string, unknown>;
}

function addFrame(kind: Frame["kind"], patch: Partial<Frame> = {}): Frame {
  const frame = createFrameOfKind(kind, { x: 100, y: 100, width: 200, height: 100 }, patch);
  useDocumentStore.setState((state) => ({
    pages: [{ ...state.pages[0], frames: [...state.pages[0].frames, frame] }, ...state.pages.slice(1)],
  }));
  return frame;
}

beforeEach(() => {
  host = installHostDouble();
  ensureOfflineProfile();
  store().newDocument();
  useToastStore.setState({ text: null });
});
afterEach(() => host.uninstall());

describe("refused calls answer their sentence and change nothing", () => {
  const picture = "picture";
  const cases: [string, string, Record<string, unknown>, string][] = [
    ["unknown tool", "no_such_tool", {}, "Unknown tool: no_such_tool"],
    ["text missing", "set_text", {}, "“text” is required."],
    ["text not a string", "set_text", { text: 5 }, "“text” must be a string."],
    ["mode unknown", "set_text", { text: "x", mode: "merge" }, "“mode” must be replace or append."],
    ["frame unknown", "set_text", { text: "x", frame_id: "frame-none" }, "No frame with id “frame-none”. Call get_document for the current ids."],
    ["picture frame", "set_text", { text: "x", frame_id: picture }, "Frame “ID” is a image, not a text frame."],
    ["401 misras", "insert_poem", { misras: Array(401).fill("a") }, "“misras” must be a list of 1–400 lines of text (an empty string starts a new stanza)."],
    ["a misra of 501", "insert_poem", { misras: ["a".repeat(501)] }, "“misras” must be a list of 1–400 lines of text (an empty string starts a new stanza)."],
    ["misras not text", "insert_poem", { misras: ["a", 2] }, "“misras” must be a list of 1–400 lines of text (an empty string starts a new stanza)."],
    ["only empty misras", "insert_poem", { misras: ["", " \r\n "] }, "“misras” has no text."],
    ["poem layout", "insert_poem", { misras: ["a"], layout: "grid" }, "“layout” must be stacked, side or band."],
    ["ornament", "insert_poem", { misras: ["a"], ornament: "moon" }, "“ornament” must be none, star, flower or diamond."],
    ["poem mode", "insert_poem", { misras: ["a"], mode: "merge" }, "“mode” must be replace or append."],
    ["line height low", "format_frame", { line_height: 0.4 }, "“line_height” must be between 0.5 and 10."],
    ["nothing to change", "format_frame", {}, "Nothing to change — give at least one formatting field."],
    ["language", "format_frame", { language: "de" }, "Unknown language “de”."],
    ["font", "format_frame", { font_key: "comic" }, "Unknown font “comic”. Call list_fonts for the keys."],
    ["size as text", "format_frame", { font_size: "40" }, "“font_size” must be a number."],
    ["size not finite", "format_frame", { font_size: null, line_height: Number.NaN }, "“line_height” must be a number."],
    ["align", "format_frame", { align: "top" }, "“align” must be right, center, left or justify."],
    ["colour", "format_frame", { color: "url(x)" }, "“color” is not a colour (use e.g. #1a1714 or darkred)."],
    ["bold", "format_frame", { bold: "yes" }, "“bold” must be true or false."],
    ["a later field fails", "format_frame", { font_size: 40, underline: 1 }, "“underline” must be true or false."],
    ["page unknown", "add_text_frame", { page_id: "page-none", x: 0, y: 0, width: 50, height: 50 }, "No page with id “page-none”."],
    ["box too narrow", "add_text_frame", { x: 0, y: 0, width: 23, height: 50 }, "“width” must be between 24 and 20000."],
    ["x missing", "add_text_frame", { y: 0, width: 50, height: 50 }, "“x” is required."],
    ["x too far", "add_text_frame", { x: 1589, y: 0, width: 50, height: 50 }, "“x” must be between -794 and 1588."],
    ["main frame", "delete_frame", { frame_id: "MAIN" }, "A page's main writing frame can't be deleted; use set_text to clear it."],
    ["frame id missing", "delete_frame", {}, "“frame_id” is required."],
    ["steps", "undo", { steps: 51 }, "“steps” must be between 1 and 50."],
    ["svg size", "render_text_svg", { text: "سلام", font_size: 1000 }, "“font_size” must be between 4 and 400."],
    ["svg font", "render_text_svg", { text: "سلام", font_key: "comic" }, "Unknown font “comic”. Call list_fonts for the keys."],
    ["svg width", "render_text_svg", { text: "سلام", width: 49 }, "“width” must be between 50 and 5000."],
    ["svg colour", "render_text_svg", { text: "سلام", color: "#12" }, "“color” is not a colour (use e.g. #1a1714 or darkred)."],
    ["untitled save", "save_document", {}, "This document has not been saved as a .vqm file yet. Ask the user to save it once with File ▸ Save As."],
  ];

  it.each(cases)("%s", async (_name, tool, args, sentence) => {
    const image = addFrame("image");
    const named = Object.fromEntries(
      Object.entries(args).map(([key, value]) => [key, value === picture ? image.id : value === "MAIN" ? mainFrame().id : value]),
    );
    const before = store().pages;
    const answer = await call(tool, named);
    expect(answer).toMatchObject({ ok: false, result: sentence.replace("ID", image.id) });
    expect(store().pages).toBe(before);
    expect(store().past).toHaveLength(0);
    expect(toast()).toBeNull();
    expect(host.messages).toHaveLength(0);
  });

  it("refuses a new document over unsaved changes", async () => {
    await result("set_text", { text: "کام" });
    const before = store().pages;
    expect(await call("new_document")).toMatchObject({
      ok: false,
      result: "The open document has unsaved changes. Save it first (save_document) or ask the user.",
    });
    expect(store().pages).toBe(before);
  });
});

describe("writing text", () => {
  it("replaces the main frame's text with one paragraph per line, counting the text as sent", async () => {
    const answer = await result("set_text", { text: "پہلی سطر\r\nدوسری سطر" });
    expect(answer).toEqual({ frame_id: mainFrame().id, page_id: store().pages[0].id, mode: "replace", characters: 19 });
    expect(mainFrame()).toMatchObject({ text: "پہلی سطر\nدوسری سطر", html: "<div>پہلی سطر</div><div>دوسری سطر</div>" });
    expect(toast()).toBe("AI app: replaced text");
    store().undo();
    expect(mainFrame().text).toBe("");
  });

  it("appends on a new line, and on an empty frame writes as replace does", async () => {
    await result("set_text", { text: "ایک", mode: "append" });
    expect(mainFrame().text).toBe("ایک");
    await result("set_text", { text: "دو\rتین", mode: "append" });
    expect(mainFrame()).toMatchObject({ text: "ایک\nدو\nتین", html: "<div>ایک</div><div>دو</div><div>تین</div>" });
    expect(toast()).toBe("AI app: added text");
  });

  it("writes into the selected text box, and past a selected picture into the page's main frame", async () => {
    const box = addFrame("text");
    store().selectFrame(box.id);
    expect((await result("set_text", { text: "a" })).frame_id).toBe(box.id);
    const picture = addFrame("image");
    store().selectFrame(picture.id);
    expect((await result("set_text", { text: "b" })).frame_id).toBe(mainFrame().id);
  });

  it("treats arguments that are not an object as none", async () => {
    for (const args of [["text"], null, "text"]) {
      expect(await call("set_text", args)).toMatchObject({ ok: false, result: "“text” is required." });
    }
    expect((await result("get_document", [1, 2])).pages).toHaveLength(1);
  });
});

describe("poems", () => {
  it("builds the heading, the poem in stanzas and the poet as literal text, appended by default", async () => {
    await result("set_text", { text: "پہلے" });
    const answer = await result("insert_poem", { misras: ["a", "b\r\nc", "", "d"], title: " غزل ", poet: "<b>x</b>" });
    expect(answer).toMatchObject({ mode: "append", shers: 2, stanzas: 2 });
    const html = mainFrame().html!;
    expect(html.startsWith("<div>پہلے</div><div data-varqel-style=\"heading\"")).toBe(true);
    expect(html).toContain('text-align: center;">غزل</div>');
    expect(html).toContain('<div data-varqel-misra="">a</div><div data-varqel-misra="end">b c</div><div data-varqel-misra="">d</div>');
    expect(html).toContain('<div style="text-align: left;">&lt;b&gt;x&lt;/b&gt;</div><div><br></div>');
    expect(mainFrame().text).toBe("پہلے\nغزل\na\nb c\nd\n\n<b>x</b>\n");
    expect(toast()).toBe("AI app: added a poem");
    store().undo();
    expect(mainFrame().text).toBe("پہلے");
  });

  it("accepts the band layout and an ornament, and replaces when asked", async () => {
    await result("set_text", { text: "پہلے" });
    expect(await result("insert_poem", { misras: ["a", "b", "c"], layout: "band", ornament: "star", mode: "replace" }))
      .toMatchObject({ mode: "replace", shers: 2, stanzas: 1 });
    expect(mainFrame().html).toMatch(/^<div data-varqel-poem="band" data-varqel-poem-orn="star">/);
    expect(mainFrame().text).not.toContain("پہلے");
  });
});

describe("formatting", () => {
  it.each([
    [{ font_size: 40, align: "center" }, ["fontSize", "align"], { fontSize: 40, align: "center" }],
    [{ language: "en" }, ["lang", "dir", "fontKey", "align"], { lang: "en", dir: "ltr", fontKey: "noto-sans-arabic", align: "left" }],
    [{ language: "ur", align: "center" }, ["lang", "dir", "fontKey", "align"], { lang: "ur", dir: "rtl", align: "center" }],
    [
      { color: " DarkRed ", bold: true, italic: false, underline: true, line_height: 2, font_key: "zelvor-kufi" },
      ["fontKey", "color", "bold", "italic", "underline", "lineHeight"],
      { fontKey: "noto-kufi", color: "DarkRed", bold: true, italic: false, underline: true, lineHeight: 2 },
    ],
  ])("%j changes %j", async (args, changed, fields) => {
    const answer = await result("format_frame", args);
    expect(answer).toEqual({ frame_id: mainFrame().id, changed });
    expect(mainFrame()).toMatchObject(fields);
    expect(toast()).toBe("AI app: formatted text");
    expect(store().past).toHaveLength(1);
  });
});

describe("pages and frames", () => {
  it("adds a page like the last one and a text box with its text as one undo step", async () => {
    expect(await result("add_page")).toEqual({
      page_id: store().pages[1].id,
      frame_id: store().pages[1].frames[0].id,
      page_count: 2,
    });
    const pageId = store().pages[0].id;
    const box = await result("add_text_frame", { page_id: pageId, x: -794, y: 10, width: 300, height: 24, text: "ا\r\nب" });
    const frame = store().pages[0].frames.find((candidate) => candidate.id === box.frame_id)!;
    expect(frame).toMatchObject({ x: -794, width: 300, height: 24, text: "ا\nب", html: "<div>ا</div><div>ب</div>" });
    expect(store().selectedFrameId).toBe(box.frame_id);
    expect(toast()).toBe("AI app: added a text box");
    expect(await result("undo")).toEqual({ undone: 1 });
    expect(store().pages[0].frames.map((candidate) => candidate.id)).not.toContain(box.frame_id);
  });

  it("deletes a picture and reports the frames as they are", async () => {
    const shape = addFrame("shape", { x: 10.4, width: 99.6 });
    const picture = addFrame("image", { src: "data:image/png;base64,AAAA" });
    const frames = ((await result("get_document")).pages as { frames: Record<string, unknown>[] }[])[0].frames;
    expect(frames[0]).toMatchObject({ kind: "text", main_frame: true, text: "", font_name: "Noto Nastaliq Urdu", has_poetry: false });
    expect(frames[1]).toEqual({ id: shape.id, kind: "shape", main_frame: false, x: 10, y: 100, width: 100, height: 100, shape: "rect", fill: "#9a6b3f" });
    expect(frames[2]).toEqual({ id: picture.id, kind: "image", main_frame: false, x: 100, y: 100, width: 200, height: 100 });
    expect(await result("delete_frame", { frame_id: picture.id })).toEqual({ deleted: picture.id });
    expect(store().pages[0].frames).toHaveLength(2);
    expect(toast()).toBe("AI app: deleted a frame");
  });
});

describe("undo", () => {
  it("rounds a fraction of steps up and stops where the history ends", async () => {
    for (const text of ["a", "b", "c"]) await result("set_text", { text });
    expect(await result("undo", { steps: 2.5 })).toEqual({ undone: 3 });
    expect(toast()).toBe("AI app: undid 3 changes");
    useToastStore.setState({ text: null });
    expect(await result("undo", { steps: 5 })).toEqual({ undone: 0 });
    expect(toast()).toBeNull();
  });
});

describe("the rest", () => {
  it("lists the fonts and starts a new document when nothing is unsaved", async () => {
    const fonts = (await result("list_fonts")).fonts as { key: string; name: string; style: string }[];
    expect(fonts[0]).toEqual({ key: "noto-nastaliq", name: "Noto Nastaliq Urdu", style: "Nastaliq" });
    const before = store().pages;
    expect(await result("new_document")).toEqual({ ok: true });
    expect(store().pages).not.toBe(before);
    expect(toast()).toBe("AI app: started a new document");
  });
});

describe("render_text_svg", () => {
  const glyph = { glyph_id: 1, cluster: 0, pen_x: 0, pen_y: 0, x_offset: 0, y_offset: 0 };
  let layoutAnswer: () => unknown;

  beforeEach(() => {
    host.answer("layout_text", () => layoutAnswer());
    vi.stubGlobal("fetch", async () => new Response(new Uint8Array(4096)));
  });
  afterEach(() => vi.unstubAllGlobals());

  it("answers the image's text around the outlines the host holds, label and colour escaped", async () => {
    layoutAnswer = () => ({
      rtl: true,
      used_height: 70.2,
      lines: [{ width: 10, baseline_y: 50, glyphs: [glyph] }],
      held_outlines: "held-7",
    });
    const label = 'سطر\r\nRoman <b>"1 & 2"</b> ۱۲';
    const answer = await call("render_text_svg", { text: label, color: "rgb(1, 2, 3)", width: 640, align: "center", font_size: 30 });
    expect(host.callsOf("layout_text")).toEqual([
      { text: 'سطر\nRoman <b>"1 & 2"</b> ۱۲', fontBytes: expect.any(Uint8Array), fontSize: 30, frameWidth: 640, align: "center", outlines: "held", glyphs: "columns" },
    ]);
    expect(host.calls.find((c) => c.command === "mcp_respond")?.args).toMatchObject({ id: answer.id, ok: true, heldText: "held-7" });
    expect(answer.result).toEqual([
      '<svg xmlns="http://www.w3.org/2000/svg" width="640" height="71" viewBox="0 0 640 71" role="img" ' +
        'aria-label="سطر\r\nRoman &lt;b&gt;&quot;1 &amp; 2&quot;&lt;/b&gt; ۱۲"><path fill="rgb(1, 2, 3)" d="',
      '"/></svg>',
    ]);
    // An empty text still makes an image one pixel high.
    expect(svgAroundOutlines(0, 50, "", "#000")[0]).toContain('width="50" height="1" viewBox="0 0 50 1"');
  });

  it("answers a failed layout as its sentence, naming no held text", async () => {
    layoutAnswer = () => {
      throw "Failed to parse font (not a valid ttf/otf)";
    };
    expect(await call("render_text_svg", { text: "سلام" })).toMatchObject({ ok: false, result: "Failed to parse font (not a valid ttf/otf)" });
    expect(host.calls.find((c) => c.command === "mcp_respond")?.args).not.toHaveProperty("heldText");
  });
});

describe("saving", () => {
  beforeEach(() => {
    useDocumentStore.setState({ filePath: "/docs/ghazal.VQM", fileName: "ghazal" });
  });

  it("asks the user, and writes only when they allow it", async () => {
    await result("set_text", { text: "غزل" });
    host.messageAnswers.push(1);
    expect(await call("save_document")).toMatchObject({ ok: false, result: "The user did not allow saving." });
    expect(host.messages[0]).toEqual({
      message: "An AI app connected through MCP wants to save “ghazal”.\n\n/docs/ghazal.VQM\n\nAllow it?",
      title: "Allow AI app to save?",
      kind: "warning",
      buttons: ["Save", "Don't Save"],
    });
    expect(host.files.has("/docs/ghazal.VQM")).toBe(false);

    host.messageAnswers.push(0);
    expect(await result("save_document")).toEqual({ saved: true, path: "/docs/ghazal.VQM" });
    expect(JSON.parse(host.fileText("/docs/ghazal.VQM")).pages[0].frames[0].text).toBe("غزل");
    expect(store().dirty).toBe(false);
    expect(toast()).not.toMatch(/^AI app: .*sav/);
  });

  it("keeps answering other calls while the question is open", async () => {
    const answer = gate();
    host.answer("plugin:dialog|message", async () => {
      await answer.promise;
      return 0;
    });
    const saving = answerAutomationCall({ id: 900, tool: "save_document", args: {} });
    expect((await result("set_text", { text: "بعد میں" })).characters).toBe(7);
    expect(answers().some((candidate) => candidate.id === 900)).toBe(false);
    answer.open();
    await saving;
    expect(answers().find((candidate) => candidate.id === 900)).toMatchObject({ ok: true, result: { saved: true } });
    expect(JSON.parse(host.fileText("/docs/ghazal.VQM")).pages[0].frames[0].text).toBe("بعد میں");
  });

  it("reports a failed write", async () => {
    host.writeFailure = "Could not save “/docs/ghazal.VQM”: No space left on device";
    expect(await call("save_document")).toMatchObject({ ok: false, result: "The document could not be saved." });
  });
});
