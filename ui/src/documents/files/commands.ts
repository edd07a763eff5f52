// The bodies of the File commands and Make Pictures Smaller.
import { downloadBlob } from "../../browserFiles";
import { attachCommand } from "../../shell/registry";
import { useDocumentStore } from "../store";
import { exitApp } from "./closeGuard";
import { indentedJson } from "./indentedJson";
import { newFromTemplate, startNewDocument } from "./newDocument";
import { openDocument, openFromComputer } from "./open";
import { hasPictures, shrinkPicturesCommand } from "./pictures";
import { suggestedFileName } from "./names";
import { saveDocument, saveDocumentAs } from "./save";

function downloadCopy(): void {
  const { fileName, toDocFile } = useDocumentStore.getState();
  downloadBlob(suggestedFileName(fileName), indentedJson(toDocFile()), "application/json");
}

export function attachFileCommands(): void {
  const documentState = () => useDocumentStore.getState();
  attachCommand("file.templateGhazal", { run: () => newFromTemplate("ghazal") });
  attachCommand("file.templateNazm", { run: () => newFromTemplate("nazm") });
  attachCommand("file.templateTarkeeb", { run: () => newFromTemplate("tarkeeb") });
  attachCommand("file.templateAzad", { run: () => newFromTemplate("azad") });
  attachCommand("file.new", { run: () => startNewDocument() });
  attachCommand("file.open", { run: () => openDocument() });
  attachCommand("file.close", {
    run: () => startNewDocument(),
    enabled: () => documentState().dirty || documentState().filePath !== null,
  });
  attachCommand("file.save", {
    run: () => saveDocument(),
    enabled: () => documentState().dirty || documentState().filePath === null,
  });
  attachCommand("file.openComputer", { run: openFromComputer });
  attachCommand("file.download", { run: downloadCopy });
  attachCommand("file.saveAs", { run: saveDocumentAs });
  attachCommand("file.exit", { run: exitApp });
  attachCommand("tools.shrinkPictures", { run: shrinkPicturesCommand, enabled: hasPictures });
}
