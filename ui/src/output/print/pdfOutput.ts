// The PDF the print dialog makes, printed or saved: vector outlines or an exact picture of each page.
import { useDocumentStore } from "../../documents/store";
import { composeErrorMessage } from "../../errors";
import { chooseSavePath, withExtensionWhenNone } from "../../documents/files/savePath";
import { copyFile, exists } from "../../host/fs";
import { isDesktop } from "../../hostCalls";
import { exportPdf, type PdfExport } from "../pdf/exportPdf";
import { exportRasterPdf } from "../pdf/pictureWriter";

export type PdfQuality = "vector" | "raster";

/** Desktop: a PDF in the program's temporary folder. Browser: the file is already downloaded. */
export async function renderForPrint(quality: PdfQuality, embedFonts: boolean): Promise<PdfExport> {
  if (quality === "vector") return exportPdf({ embedFonts });
  return { file: await exportRasterPdf({ embedFonts }), missingCharacters: [] };
}

/** Names each character with its code, since a character no font has may not show in the message either. */
export function missingCharactersNote(characters: readonly string[]): string {
  if (!characters.length) return "";
  const named = characters.map((ch) => `“${ch}” (U+${ch.codePointAt(0)!.toString(16).toUpperCase().padStart(4, "0")})`);
  return `. No font has ${named.join(", ")}: the PDF leaves ${characters.length === 1 ? "it" : "them"} out.`;
}

/**
 * Export PDF…: the rendered PDF copied where the user chooses (desktop) or already downloaded
 * (browser). Answers the status to show, or null when the save panel was cancelled.
 */
export async function exportPdfToUserFile(render: () => Promise<PdfExport>): Promise<string | null> {
  const made = await render();
  const note = missingCharactersNote(made.missingCharacters);
  if (!isDesktop()) return `Downloaded ✓ ${made.file}${note}`;
  const name = useDocumentStore.getState().fileName || "Untitled";
  const target = await chooseSavePath(
    { filters: [{ name: "PDF", extensions: ["pdf"] }], defaultPath: `${name}.pdf` },
    { complete: (chosen) => withExtensionWhenNone(chosen, "pdf"), exists, title: "Export PDF" },
  );
  if (!target) return null;
  await copyFile(made.file, target);
  return `Exported ✓ ${target}${note}`;
}

function reasonOf(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

/** The failure's sentence with its reason; the details go to the error log under `source`. */
export function outputFailure(sentence: string, source: string, error: unknown): Promise<string> {
  return composeErrorMessage(`${sentence} ${reasonOf(error)}`, source, error);
}
