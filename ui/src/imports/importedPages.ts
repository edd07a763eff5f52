// What every import shares: the A4 pages it builds, their ids and main text frame, the
// pagination of paragraphs onto pages, loading the result as a new unsaved document, and the
// import message box.
import { composeErrorMessage } from "../errors";
import { message } from "../host/dialog";
import { isDesktop } from "../hostCalls";
import {
  defaultBorderColor,
  defaultFill,
  defaultLineHeight,
  defaultTextColor,
  type DocumentFile,
  type Frame,
  type Page,
} from "../documents/model";
import { useDocumentStore } from "../documents/store";

export const importPageSize = { width: 794, height: 1123 } as const;
export const importMargin = 40;

let importCounter = 1;

/** "{kind}-imp-{n}": a counter of its own, so imported ids never meet the document's ids. */
export function importId(kind: "page" | "frame"): string {
  return `${kind}-imp-${importCounter++}`;
}

/** The plain look of every imported frame: no emphasis, dark text, no fill or border. */
export const importedFrameLooks = {
  bold: false,
  italic: false,
  underline: false,
  color: defaultTextColor,
  letterSpacing: 0,
  fill: defaultFill,
  borderWidth: 0,
  borderColor: defaultBorderColor,
} as const;

/** The main text frame of an imported page, filling the page inside its margins. */
export function importTextFrame(text: string, lang: string, fontKey: string, fontSize: number): Frame {
  const rtl = lang !== "en";
  return {
    id: importId("frame"),
    kind: "text",
    x: importMargin,
    y: importMargin,
    width: importPageSize.width - 2 * importMargin,
    height: importPageSize.height - 2 * importMargin,
    text,
    html: "",
    fontSize,
    fontKey,
    lang,
    dir: rtl ? "rtl" : "ltr",
    align: rtl ? "right" : "left",
    lineHeight: defaultLineHeight,
    ...importedFrameLooks,
    isPageFrame: true,
  };
}

/** An imported A4 page holding one main text frame; its id is drawn before the frame's. */
export function importedTextPage(text: string, lang: string, fontKey: string, fontSize: number, pageId?: string): Page {
  const id = pageId ?? importId("page");
  return { id, ...importPageSize, frames: [importTextFrame(text, lang, fontKey, fontSize)] };
}

/** The document name of an import: the file's name without its last extension. */
export function importBaseName(path: string): string {
  const last = path.split(/[\\/]/).pop() ?? "";
  const dot = last.lastIndexOf(".");
  const stem = dot >= 0 ? last.slice(0, dot) : last;
  return stem === "" ? "Imported" : stem;
}

const sentenceEnds = ["\u06D4", ".", "\u061F", "!"];

/** Where to cut text that is longer than `limit` code units: after the last sentence end, else
 *  the last space, past half the limit; else at the limit. */
export function findTextBreak(text: string, limit: number): number {
  const head = text.slice(0, Math.min(text.length, limit));
  const sentenceEnd = Math.max(...sentenceEnds.map((end) => head.lastIndexOf(end)));
  if (sentenceEnd > limit / 2) return sentenceEnd + 1;
  const space = head.lastIndexOf(" ");
  if (space > limit / 2) return space + 1;
  return limit;
}

/** Page texts for the paragraphs at this font size, filled by a character budget per page. */
export function paginateParagraphs(paragraphs: readonly string[], fontSize: number): string[] {
  const textWidth = importPageSize.width - 2 * importMargin;
  const textHeight = importPageSize.height - 2 * importMargin;
  const linesPerPage = Math.floor(textHeight / (fontSize * 1.7));
  const charsPerLine = Math.floor(textWidth / (fontSize * 0.55));
  const budget = Math.max(200, linesPerPage * charsPerLine);

  const result: string[] = [];
  let page: string[] = [];
  let used = 0;
  const flush = () => {
    if (page.length > 0) result.push(page.join("\n"));
    page = [];
    used = 0;
  };
  for (const paragraph of paragraphs) {
    let rest = paragraph;
    while (rest.length > budget) {
      const room = budget - used;
      const cut = findTextBreak(rest, room > 200 ? room : budget);
      const piece = rest.slice(0, cut).trim();
      if (piece !== "") page.push(piece);
      flush();
      rest = rest.slice(cut).trim();
    }
    // Half a line for the paragraph break.
    const cost = rest.length + charsPerLine / 2;
    if (used + cost > budget && page.length > 0) flush();
    page.push(rest);
    used += cost;
  }
  flush();
  return result.length > 0 ? result : [""];
}

/** Replaces the open document with the imported pages: no file path, named, unsaved. */
export function loadImportedPages(pages: Page[], name: string): void {
  const file: DocumentFile = { version: 1, pages };
  useDocumentStore.getState().loadDocument(file, null, name);
  useDocumentStore.setState({ dirty: true });
}

export type ImportMessageKind = "info" | "warning" | "error";

/** The message box of every import. An error shows its first paragraph with where the log is,
 *  and logs the whole message under the title in lower case ("Import PDF" → import-pdf). */
export async function showImportMessage(text: string, title: string, kind: ImportMessageKind): Promise<void> {
  let shown = text;
  if (kind === "error") {
    const source = title.toLowerCase().replace(/\s+/g, "-");
    shown = await composeErrorMessage(text.split("\n\n")[0], source, text);
  }
  if (isDesktop()) {
    await message(shown, { title, kind });
  } else {
    window.alert(`${title}\n\n${shown}`);
  }
}
