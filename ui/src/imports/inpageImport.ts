// File ▸ Import ▸ Import InPage: the host reads the file, the paragraphs go onto A4 pages.
import { guardUnsavedChanges } from "../documents/files/guard";
import { composeErrorMessage } from "../errors";
import { message, open } from "../host/dialog";
import { importInpageFile, isDesktop, type InpageImport } from "../hostCalls";
import { importBaseName, importedTextPage, loadImportedPages, paginateParagraphs, showImportMessage } from "./importedPages";

const inpageFontSize = 28;

export const legacyFormatNote =
  "Text was recovered from the InPage record format. Fonts, frames and page layout are not stored in a " +
  "readable form and were not imported — the text has been paginated onto A4 pages.";
export const heuristicFormatNote =
  "This file uses the newer InPage format, which can only be read heuristically; check the text carefully " +
  "for missing passages.";

export function countWords(paragraphs: readonly string[]): number {
  return paragraphs.join(" ").split(/\s+/).filter((word) => word !== "").length;
}

export async function importInpage(): Promise<boolean> {
  if (!isDesktop()) {
    // The reader runs in the desktop program only.
    await showImportMessage("InPage import needs the Varqel desktop program.", "Import InPage", "info");
    return false;
  }
  if (!(await guardUnsavedChanges("importing a new document"))) return false;
  const chosen = await open({ filters: [{ name: "InPage Document", extensions: ["inp"] }], multiple: false });
  if (typeof chosen !== "string") return false;
  const name = importBaseName(chosen);

  let imported: InpageImport;
  try {
    imported = await importInpageFile(chosen);
  } catch (error) {
    const text = await composeErrorMessage("Couldn't import this InPage file.", "import-inpage", error);
    await message(text, { title: "Import InPage", kind: "error" });
    return false;
  }

  const pages = paginateParagraphs(imported.paragraphs, inpageFontSize).map((text) =>
    importedTextPage(text, "ur", "noto-nastaliq", inpageFontSize),
  );
  loadImportedPages(pages, name);
  const words = countWords(imported.paragraphs).toLocaleString();
  const summary = `Imported ${imported.paragraphs.length} paragraphs (${words} words) onto ${pages.length} pages.`;
  const note = imported.legacy_format ? legacyFormatNote : heuristicFormatNote;
  await showImportMessage(`${summary}\n\n${note}`, "InPage import", "info");
  return true;
}
