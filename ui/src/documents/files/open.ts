// Open: a recent file, the open panel (or the browser's documents), or a file from the computer.
import { pickFile } from "../../browserFiles";
import { isRecord } from "../model";
import { useDocumentStore } from "../store";
import { documentFiles } from "./documentFiles";
import { alertFailure } from "./failure";
import { guardUnsavedChanges } from "./guard";
import { askYesNo, showMessage } from "./messages";
import { documentOpenFilters, nameFromPath } from "./names";
import { clearRecoverySnapshot } from "./recovery";
import { useWorkspaceStore } from "./workspace";

const notADocument = "That file is not a valid Varqel document.";

function firstLanguage(pages: unknown[]): string {
  const first = pages[0];
  const frame = isRecord(first) && Array.isArray(first.frames) ? first.frames[0] : undefined;
  return isRecord(frame) && typeof frame.lang === "string" && frame.lang !== "" ? frame.lang : "ur";
}

/** Loads a document's text in place of the open one; `path` is null for a file that is not kept. */
export async function loadDocumentText(text: string, path: string | null, name: string): Promise<boolean> {
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    parsed = undefined;
  }
  if (!isRecord(parsed) || !Array.isArray(parsed.pages) || parsed.pages.length === 0) {
    await showMessage(notADocument, { kind: "error" });
    return false;
  }
  try {
    useDocumentStore.getState().loadDocument(parsed, path, name);
  } catch (error) {
    await alertFailure(notADocument, "open", error);
    return false;
  }
  if (path !== null) {
    useWorkspaceStore.getState().remember({
      path,
      name,
      openedAt: Date.now(),
      pages: parsed.pages.length,
      language: firstLanguage(parsed.pages),
    });
  }
  await clearRecoverySnapshot();
  return true;
}

export async function openDocument(path?: string): Promise<boolean> {
  const files = documentFiles();
  if (path !== undefined && !(await files.exists(path))) {
    const forget = await askYesNo(
      `“${path}” could not be found. It may have been moved or deleted.\n\nRemove it from Recent Files?`,
      { kind: "warning" },
    );
    if (forget) useWorkspaceStore.getState().forget(path);
    return false;
  }
  if (!(await guardUnsavedChanges("opening another document"))) return false;
  const chosen = path ?? (await files.chooseOpenPath());
  if (!chosen) return false;
  let text: string;
  try {
    text = await files.read(chosen);
  } catch (error) {
    await alertFailure("Couldn't open that file.", "open", error);
    return false;
  }
  return loadDocumentText(text, chosen, files.nameOf(chosen));
}

/** Web edition: a .vqm file from the computer becomes an unsaved document. */
export async function openFromComputer(): Promise<boolean> {
  if (!(await guardUnsavedChanges("opening another document"))) return false;
  const accept = documentOpenFilters[0].extensions.map((extension) => "." + extension).join(",");
  const file = await pickFile(accept);
  if (!file) return false;
  return loadDocumentText(await file.text(), null, nameFromPath(file.name));
}
