// Save and Save As. The document is marked saved only when it is still the one written.
import { useDocumentStore } from "../store";
import { documentFiles } from "./documentFiles";
import type { SaveTarget } from "./documentStorage";
import { alertFailure, failureSentence } from "./failure";
import { suggestedFileName } from "./names";
import { clearRecoverySnapshot } from "./recovery";
import { noticeIfLarge, serializeForSave } from "./serialize";

async function writeTo(target: SaveTarget): Promise<boolean> {
  const epoch = useDocumentStore.getState().documentEpoch;
  const serialized = await serializeForSave();
  if (!serialized) return false;
  try {
    await documentFiles().write(target.path, serialized.text);
  } catch (error) {
    useDocumentStore.getState().setSaveError(failureSentence(error));
    await alertFailure("Couldn't save the document.", "save", error);
    return false;
  }
  const now = useDocumentStore.getState();
  // Another document replaced this one while the file was written: leave it alone.
  if (now.documentEpoch !== epoch) return true;
  now.markSaved(target.path, target.name);
  // Edits made during the write are not in the file.
  if (now.pages !== serialized.pages) useDocumentStore.setState({ dirty: true });
  await clearRecoverySnapshot();
  noticeIfLarge(serialized.size);
  return true;
}

/** Saves to the document's own file, or asks where first; `name` is the suggested file name. */
export async function saveDocument(name?: string): Promise<boolean> {
  const files = documentFiles();
  const { filePath, fileName } = useDocumentStore.getState();
  const target = files.canSaveBackTo(filePath)
    ? { path: filePath, name: files.nameOf(filePath) }
    : await files.chooseSaveTarget(suggestedFileName(name ?? fileName));
  return target ? writeTo(target) : false;
}

export async function saveDocumentAs(): Promise<boolean> {
  const target = await documentFiles().chooseSaveTarget(suggestedFileName(useDocumentStore.getState().fileName));
  return target ? writeTo(target) : false;
}
