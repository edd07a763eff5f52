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

export async function exportPdfToUserFile(): Promise<void> {
  try {
    showToast("Rendering PDF…");
    const made = await exportPdf({ embedFonts: getPref<boolean>("pdfEmbedFonts") ?? true });
    if (!isDesktop()) {
      showToast(`Downloaded ✓ ${made}`);
      return;
    }
    const name = useDocumentStore.getState().fileName || "Untitled";
    const target = await save({ filters: [{ name: "PDF", extensions: ["pdf"] }], defaultPath: `${name}.pdf` });
    if (!target) return;
    await copyFile(made, target);
    showToast(`Exported ✓ ${target}`);
  } catch (error) {
    const reason = error instanceof Error ? error.message : String(error);
    showToast(await composeErrorMessage(`Couldn't export the PDF. ${reason}`, "pdf-export", error), "error");
  }
}

export function attachExportPdfCommand(): void {
  attachCommand("file.exportPdf", { run: () => void exportPdfToUserFile() });
}
