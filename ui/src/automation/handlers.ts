// The twelve automation tools, carried out on the open document through the store's own
// actions, so each change shows at once and is one step of Edit ▸ Undo. Every check of a
// tool runs before its first store action: a refused call changes nothing.
import { askYesNo } from "../documents/files/messages";
import { saveDocument } from "../documents/files/save";
import { textToHtml, type Frame, type FrameAlign } from "../documents/model";
import { escapeHtml } from "../documents/sanitize";
import { useDocumentStore, type ContentMode } from "../documents/store";
import { findFont, listAllFonts, loadFont, loadFontBytes } from "../fonts";
import { layoutText } from "../hostCalls";
import { languageFrameDefaults, languages } from "../languages";
import { buildPoemHtml, htmlToPlainText, splitStanzas, styledBlockHtml, type PoemLayout, type PoemOrnamentId } from "../typesetting/poetry";
import { showToast } from "../toast";
import {
  readBooleanArg,
  readChoiceArg,
  readColourArg,
  readNumberArg,
  readStringArg,
  ToolError,
  type ToolArgs,
} from "./args";
import { HeldTextAnswer } from "./heldTextAnswer";
import { findFrameById, isTextKind, resolvePage, resolveTextFrame } from "./targets";

export type ToolValue = unknown;
export type ToolHandler = (args: ToolArgs) => ToolValue | Promise<ToolValue>;

export function showAutomationNote(text: string): void {
  showToast(`AI app: ${text}`);
}

const contentModes: readonly ContentMode[] = ["replace", "append"];
const modeRefusal = "“mode” must be replace or append.";
const aligns: readonly FrameAlign[] = ["right", "center", "left", "justify"];
const alignRefusal = "“align” must be right, center, left or justify.";
const poemLayouts: readonly PoemLayout[] = ["stacked", "side", "band"];
const poemOrnamentIds: readonly PoemOrnamentId[] = ["none", "star", "flower", "diamond"];
const misrasRefusal = "“misras” must be a list of 1–400 lines of text (an empty string starts a new stanza).";
const maxMisras = 400;
const maxMisraLength = 500;
const maxTitleLength = 300;

function withUnixLineEnds(text: string): string {
  return text.replace(/\r\n?/g, "\n");
}

function unknownFont(key: string): ToolError {
  return new ToolError(`Unknown font “${key}”. Call list_fonts for the keys.`);
}

function state() {
  return useDocumentStore.getState();
}

function describeFrame(frame: Frame): Record<string, unknown> {
  const described: Record<string, unknown> = {
    id: frame.id,
    kind: frame.kind ?? "text",
    main_frame: frame.isPageFrame === true,
    x: Math.round(frame.x),
    y: Math.round(frame.y),
    width: Math.round(frame.width),
    height: Math.round(frame.height),
  };
  if (isTextKind(frame)) {
    Object.assign(described, {
      text: frame.text,
      font_key: frame.fontKey,
      font_name: findFont(frame.fontKey)?.label ?? frame.fontKey,
      font_size: frame.fontSize,
      language: frame.lang,
      direction: frame.dir,
      align: frame.align,
      bold: frame.bold,
      italic: frame.italic,
      underline: frame.underline,
      color: frame.color,
      line_height: frame.lineHeight,
      has_poetry: (frame.html ?? "").includes("data-varqel-poem"),
    });
  } else if (frame.kind === "shape") {
    Object.assign(described, { shape: frame.shape, fill: frame.fill });
  }
  return described;
}

function getDocument(): ToolValue {
  const { fileName, filePath, dirty, activePageId, selectedFrameId, pages } = state();
  return {
    file_name: fileName,
    file_path: filePath,
    unsaved_changes: dirty,
    active_page_id: activePageId,
    selected_frame_id: selectedFrameId,
    pages: pages.map((page, index) => ({
      id: page.id,
      number: index + 1,
      width: page.width,
      height: page.height,
      frames: page.frames.map(describeFrame),
    })),
  };
}

function setText(args: ToolArgs): ToolValue {
  const text = readStringArg(args, "text", true);
  const mode = readChoiceArg(args, "mode", contentModes, "replace", modeRefusal);
  const { page, frame } = resolveTextFrame(args);
  state().setFrameContent(page.id, frame.id, withUnixLineEnds(text), mode);
  showAutomationNote(mode === "append" ? "added text" : "replaced text");
  return { frame_id: frame.id, page_id: page.id, mode, characters: text.length };
}

function readMisras(args: ToolArgs): string[][] {
  const misras = args.misras;
  const fits =
    Array.isArray(misras) &&
    misras.length >= 1 &&
    misras.length <= maxMisras &&
    misras.every((misra) => typeof misra === "string" && misra.length <= maxMisraLength);
  if (!fits) throw new ToolError(misrasRefusal);
  const stanzas = splitStanzas((misras as string[]).map((misra) => misra.replace(/[\r\n]+/g, " ")));
  if (stanzas.length === 0) throw new ToolError("“misras” has no text.");
  return stanzas;
}

function readOptionalName(args: ToolArgs, key: string): string {
  return (readStringArg(args, key) ?? "").trim().slice(0, maxTitleLength);
}

function insertPoem(args: ToolArgs): ToolValue {
  const stanzas = readMisras(args);
  const layout = readChoiceArg(args, "layout", poemLayouts, "stacked", "“layout” must be stacked, side or band.");
  const ornament = readChoiceArg(
    args,
    "ornament",
    poemOrnamentIds,
    "none",
    "“ornament” must be none, star, flower or diamond.",
  );
  const mode = readChoiceArg(args, "mode", contentModes, "append", modeRefusal);
  const title = readOptionalName(args, "title");
  const poet = readOptionalName(args, "poet");
  const { page, frame } = resolveTextFrame(args);
  const html =
    (title ? styledBlockHtml(title, "heading", "center") : "") +
    buildPoemHtml(stanzas, layout, ornament) +
    (poet ? `<div style="text-align: left;">${escapeHtml(poet)}</div>` : "") +
    "<div><br></div>";
  state().setFrameHtml(page.id, frame.id, html, htmlToPlainText(html), mode);
  showAutomationNote("added a poem");
  const shers = stanzas.reduce((sum, stanza) => sum + Math.ceil(stanza.length / 2), 0);
  return { frame_id: frame.id, page_id: page.id, mode, shers, stanzas: stanzas.length };
}

const languageCodes = languages.map((language) => language.code);

function formatFrame(args: ToolArgs): ToolValue {
  const { page, frame } = resolveTextFrame(args);
  // Fields go in in the order set; a later field overrides what the language set.
  const patch: Partial<Frame> = {};
  const language = readStringArg(args, "language");
  if (language !== undefined) {
    if (!languageCodes.includes(language)) throw new ToolError(`Unknown language “${language}”.`);
    Object.assign(patch, languageFrameDefaults(language));
  }
  const fontKey = readStringArg(args, "font_key");
  if (fontKey !== undefined) {
    const entry = findFont(fontKey);
    if (!entry) throw unknownFont(fontKey);
    patch.fontKey = entry.key;
  }
  const fontSize = readNumberArg(args, "font_size", 4, 400);
  if (fontSize !== undefined) patch.fontSize = fontSize;
  if (args.align !== undefined && args.align !== null) {
    patch.align = readChoiceArg(args, "align", aligns, "right", alignRefusal);
  }
  const color = readColourArg(args, "color");
  if (color !== undefined) patch.color = color;
  for (const field of ["bold", "italic", "underline"] as const) {
    const value = readBooleanArg(args, field);
    if (value !== undefined) patch[field] = value;
  }
  const lineHeight = readNumberArg(args, "line_height", 0.5, 10);
  if (lineHeight !== undefined) patch.lineHeight = lineHeight;
  const changed = Object.keys(patch);
  if (changed.length === 0) throw new ToolError("Nothing to change — give at least one formatting field.");
  if (patch.fontKey) loadFont(patch.fontKey).catch(() => undefined);
  state().updateFrame(page.id, frame.id, patch);
  showAutomationNote("formatted text");
  return { frame_id: frame.id, changed };
}

function addPage(): ToolValue {
  state().addPage();
  const { pages } = state();
  const last = pages[pages.length - 1];
  showAutomationNote("added a page");
  return { page_id: last.id, frame_id: last.frames[0]?.id ?? null, page_count: pages.length };
}

function addTextFrame(args: ToolArgs): ToolValue {
  const page = resolvePage(args);
  const x = readNumberArg(args, "x", -page.width, 2 * page.width, true);
  const y = readNumberArg(args, "y", -page.height, 2 * page.height, true);
  const width = readNumberArg(args, "width", 24, 20000, true);
  const height = readNumberArg(args, "height", 24, 20000, true);
  const text = withUnixLineEnds(readStringArg(args, "text") ?? "");
  // The frame is made with its text in one action, so one undo takes the whole box away.
  const content = text === "" ? undefined : { text, html: textToHtml(text) };
  state().addFrameAt(page.id, "text", { x, y, width, height }, content);
  showAutomationNote("added a text box");
  return { frame_id: state().selectedFrameId, page_id: page.id };
}

function deleteFrame(args: ToolArgs): ToolValue {
  const id = readStringArg(args, "frame_id", true);
  const { page, frame } = findFrameById(id);
  if (frame.isPageFrame) throw new ToolError("A page's main writing frame can't be deleted; use set_text to clear it.");
  state().removeFrame(page.id, frame.id);
  showAutomationNote("deleted a frame");
  return { deleted: frame.id };
}

function undo(args: ToolArgs): ToolValue {
  const steps = readNumberArg(args, "steps", 1, 50) ?? 1;
  let undone = 0;
  while (undone < steps && state().canUndo()) {
    state().undo();
    undone += 1;
  }
  if (undone === 1) showAutomationNote("undid a change");
  else if (undone > 1) showAutomationNote(`undid ${undone} changes`);
  return { undone };
}

function listFonts(): ToolValue {
  return { fonts: listAllFonts().map((font) => ({ key: font.key, name: font.label, style: font.style })) };
}

function escapeAttribute(text: string): string {
  return escapeHtml(text).replace(/"/g, "&quot;");
}

/** The text of the SVG image of a laid-out text before and after its one path's outline data. */
export function svgAroundOutlines(usedHeight: number, width: number, label: string, colour: string): [string, string] {
  const height = Math.max(1, Math.ceil(usedHeight));
  return [
    `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}"` +
      ` role="img" aria-label="${escapeAttribute(label)}">` +
      `<path fill="${escapeAttribute(colour)}" d="`,
    `"/></svg>`,
  ];
}

async function renderTextSvg(args: ToolArgs): Promise<ToolValue> {
  const text = readStringArg(args, "text", true);
  const fontKey = readStringArg(args, "font_key") ?? "noto-nastaliq";
  const font = findFont(fontKey);
  if (!font) throw unknownFont(fontKey);
  const fontSize = readNumberArg(args, "font_size", 4, 400) ?? 48;
  const width = readNumberArg(args, "width", 50, 5000) ?? 800;
  const align = readChoiceArg(args, "align", aligns, "right", alignRefusal);
  const colour = readColourArg(args, "color") ?? "#000000";
  const bytes = await loadFontBytes(font.key);
  // Every glyph's outline goes into the image: megabytes for a long text. The host keeps them
  // joined, and the answer carries only the image's text around them.
  const layout = await layoutText(withUnixLineEnds(text), bytes, fontSize, width, align, {}, "held");
  const [before, after] = svgAroundOutlines(layout.used_height, width, text, colour);
  return new HeldTextAnswer(before, layout.held_outlines, after);
}

function newDocument(): ToolValue {
  if (state().dirty) {
    throw new ToolError("The open document has unsaved changes. Save it first (save_document) or ask the user.");
  }
  state().newDocument();
  showAutomationNote("started a new document");
  return { ok: true };
}

const untitledRefusal =
  "This document has not been saved as a .vqm file yet. Ask the user to save it once with File ▸ Save As.";

function savedPath(): string | null {
  const { filePath } = state();
  return filePath && /\.(vqm|varqel)$/i.test(filePath) ? filePath : null;
}

async function saveDocumentTool(): Promise<ToolValue> {
  const path = savedPath();
  if (!path) throw new ToolError(untitledRefusal);
  // The question is the host's message box, answered asynchronously: tool calls keep flowing meanwhile.
  const allowed = await askYesNo(
    `An AI app connected through MCP wants to save “${state().fileName}”.\n\n${path}\n\nAllow it?`,
    { title: "Allow AI app to save?", kind: "warning", okLabel: "Save", cancelLabel: "Don't Save" },
  );
  if (!allowed) throw new ToolError("The user did not allow saving.");
  // The user may have started or opened another document while the question was open.
  const current = savedPath();
  if (!current) throw new ToolError(untitledRefusal);
  if (!(await saveDocument())) throw new ToolError("The document could not be saved.");
  return { saved: true, path: current };
}

export const toolHandlers: Readonly<Record<string, ToolHandler>> = {
  get_document: getDocument,
  set_text: setText,
  insert_poem: insertPoem,
  format_frame: formatFrame,
  add_page: addPage,
  add_text_frame: addTextFrame,
  delete_frame: deleteFrame,
  undo,
  list_fonts: listFonts,
  render_text_svg: renderTextSvg,
  new_document: newDocument,
  save_document: saveDocumentTool,
};
