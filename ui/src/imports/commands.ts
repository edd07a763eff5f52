// The bodies of File ▸ Import (PDF, InPage, Text) and File ▸ Export As Text.
import { attachCommand } from "../shell/registry";
import { importInpage } from "./inpageImport";
import { importPdf } from "./pdfImport";
import { exportText } from "./textExport";
import { importText } from "./textImport";

export function attachImportCommands(): void {
  attachCommand("file.importInpage", { run: () => importInpage() });
  attachCommand("file.importPdf", { run: () => importPdf() });
  attachCommand("file.importText", { run: () => importText() });
  attachCommand("file.exportText", { run: () => exportText() });
}
