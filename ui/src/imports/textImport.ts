// File ▸ Import Text: a .txt file in UTF-8, UTF-16 or Windows Arabic becomes A4 pages.
import { pickFile } from "../browserFiles";
import { guardUnsavedChanges } from "../documents/files/guard";
import { composeErrorMessage } from "../errors";
import { findFont } from "../fonts/catalogue";
import { open } from "../host/dialog";
import { host } from "../host/commands";
import { isDesktop } from "../hostCalls";
import { getLanguage, resolveLanguageCode } from "../languages";
import { getPref } from "../prefs";
import { importBaseName, importedTextPage, loadImportedPages, paginateParagraphs } from "./importedPages";
import { textFileMessage } from "./textFileMessage";

export interface DecodedText {
  text: string;
  encoding: "UTF-8" | "UTF-16" | "Windows-1256 (ANSI)";
}

const startsWith = (bytes: Uint8Array, mark: number[]) => mark.every((byte, i) => bytes[i] === byte);

/** The text of a file: by its byte-order mark, else strict UTF-8, else Windows-1256. */
export function decodeTextBytes(bytes: Uint8Array): DecodedText {
  if (startsWith(bytes, [0xef, 0xbb, 0xbf])) return { text: new TextDecoder("utf-8").decode(bytes.subarray(3)), encoding: "UTF-8" };
  if (startsWith(bytes, [0xff, 0xfe])) return { text: new TextDecoder("utf-16le").decode(bytes.subarray(2)), encoding: "UTF-16" };
  if (startsWith(bytes, [0xfe, 0xff])) return { text: new TextDecoder("utf-16be").decode(bytes.subarray(2)), encoding: "UTF-16" };
  try {
    return { text: new TextDecoder("utf-8", { fatal: true, ignoreBOM: true }).decode(bytes), encoding: "UTF-8" };
  } catch {
    return { text: new TextDecoder("windows-1256").decode(bytes), encoding: "Windows-1256 (ANSI)" };
  }
}

/** Paragraphs of a text: CR LF, lone CR and form feeds all end a line; empty lines are kept. */
export function textParagraphs(text: string): string[] {
  return text.replace(/\r\n?/g, "\n").replace(/\f/g, "\n").split("\n");
}

const arabicScript = /[\u0600-\u06FF\u0750-\u077F\uFB50-\uFDFF\uFE70-\uFEFF]/;

/** Language, font and size for the imported text, from the letters and the preferences. */
export function textImportStyle(text: string): { lang: string; fontKey: string; fontSize: number } {
  let lang = "en";
  if (arabicScript.test(text)) {
    const preferred = getPref("lang");
    const code = resolveLanguageCode(typeof preferred === "string" ? preferred : undefined);
    lang = getLanguage(code).dir === "rtl" ? code : "ur";
  }
  const preferredFont = getPref("fontKey");
  const fontKey =
    lang !== "en" && typeof preferredFont === "string" && findFont(preferredFont)?.key === preferredFont
      ? preferredFont
      : getLanguage(lang).defaultFontKey;
  const size = getPref("fontSize");
  const fontSize = typeof size === "number" && size >= 8 && size <= 120 ? size : 28;
  return { lang, fontKey, fontSize };
}

function textPageId(): string {
  let suffix = "";
  for (let i = 0; i < 7; i++) suffix += Math.floor(Math.random() * 36).toString(36);
  return `page-txt-${suffix}`;
}

async function chooseTextFile(): Promise<{ bytes: Uint8Array; path: string } | null> {
  if (isDesktop()) {
    const chosen = await open({ title: "Import Text", filters: [{ name: "Text (*.txt)", extensions: ["txt", "TXT"] }], multiple: false });
    if (typeof chosen !== "string") return null;
    return { bytes: await host.read_text_file({ path: chosen }), path: chosen };
  }
  const file = await pickFile("text/plain,.txt");
  if (!file) return null;
  return { bytes: new Uint8Array(await file.arrayBuffer()), path: file.name };
}

export async function importText(): Promise<boolean> {
  if (!(await guardUnsavedChanges("importing a text file"))) return false;
  let chosen: { bytes: Uint8Array; path: string } | null;
  try {
    chosen = await chooseTextFile();
  } catch (error) {
    await textFileMessage(await composeErrorMessage("Couldn't read that text file.", "import-text", error), "error");
    return false;
  }
  if (!chosen) return false;
  const { text } = decodeTextBytes(chosen.bytes);
  const style = textImportStyle(text);
  const pages = paginateParagraphs(textParagraphs(text), style.fontSize).map((pageText) =>
    importedTextPage(pageText, style.lang, style.fontKey, style.fontSize, textPageId()),
  );
  loadImportedPages(pages, importBaseName(chosen.path));
  return true;
}
