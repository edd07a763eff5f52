// File ▸ Export PDF: the vector PDF saved where the user chooses (desktop) or downloaded (browser).
import { useDocumentStore } from "../../documents/store";
import { composeErrorMessage } from "../../errors";
import { save } from "../../host/dialog";
import { copyFile } from "../../host/fs";
import { isDesktop } from "../../hostCalls";
import { getPref } from "../../prefs";
import { attachCommand } from "../../shell/registry";
import { showToast } from "../../toast";
import { exportPdf } from "./exportPdf";

/** Long enough to read the list of characters. */
const noteMilliseconds = 12000;

/** Names each character with its code, since a character no font has may not show in the message either. */
export function missingCharactersNote(characters: readonly string[]): string {
  if (!characters.length) return "";
  const named = characters.map((ch) => `“${ch}” (U+${ch.codePointAt(0)!.toString(16).toUpperCase().padStart(4, "0")})`);
  return `. No font has ${named.join(", ")}: the PDF leaves ${characters.length === 1 ? "it" : "them"} out.`;
}

export async function exportPdfToUserFile(): Promise<void> {
  try {
    showToast("Rendering PDF…");
    const made = await exportPdf({ embedFonts: getPref<boolean>("pdfEmbedFonts") ?? true });
    const note = missingCharactersNote(made.missingCharacters);
    if (!isDesktop()) {
      showToast(`Downloaded ✓ ${made.file}${note}`, "info", note ? noteMilliseconds : undefined);
      return;
    }
    const name = useDocumentStore.getState().fileName || "Untitled";
    const target = await save({ filters: [{ name: "PDF", extensions: ["pdf"] }], defaultPath: `${name}.pdf` });
    if (!target) return;
    await copyFile(made.file, target);
    showToast(`Exported ✓ ${target}${note}`, "info", note ? noteMilliseconds : undefined);
  } catch (error) {
    const reason = error instanceof Error ? error.message : String(error);
    showToast(await composeErrorMessage(`Couldn't export the PDF. ${reason}`, "pdf-export", error), "error");
  }
}

export function attachExportPdfCommand(): void {
  attachCommand("file.exportPdf", { run: () => void exportPdfToUserFile() });
}
