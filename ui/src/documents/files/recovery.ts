// The crash-recovery snapshot of unsaved work, and the offer to restore it at start.
import { isRecord, type DocumentFile } from "../model";
import { useDocumentStore } from "../store";
import { documentFiles } from "./documentFiles";
import { askYesNo } from "./messages";

export interface RecoverySnapshot {
  savedAt: number;
  fileName: string;
  doc: DocumentFile;
}

/** Writes the snapshot of the open document; failures are left to the caller. */
export async function writeRecoverySnapshot(): Promise<void> {
  const state = useDocumentStore.getState();
  const snapshot: RecoverySnapshot = { savedAt: Date.now(), fileName: state.fileName, doc: state.toDocFile() };
  await documentFiles().recovery.write(JSON.stringify(snapshot));
}

export async function clearRecoverySnapshot(): Promise<void> {
  try {
    await documentFiles().recovery.remove();
  } catch {
    // Nothing to remove, or it cannot be removed: either way there is nothing to tell.
  }
}

let restoreOffered = false;

function readSnapshot(text: string): RecoverySnapshot | null {
  try {
    const parsed: unknown = JSON.parse(text);
    if (!isRecord(parsed) || !isRecord(parsed.doc) || !Array.isArray(parsed.doc.pages) || parsed.doc.pages.length === 0)
      return null;
    return parsed as unknown as RecoverySnapshot;
  } catch {
    return null;
  }
}

/** Offers the snapshot left by a crash, once per run; true when the user restored it. */
export async function restoreRecovery(): Promise<boolean> {
  if (restoreOffered) return false;
  restoreOffered = true;
  let text: string | null;
  try {
    text = await documentFiles().recovery.read();
  } catch {
    return false;
  }
  if (text === null) return false;
  const snapshot = readSnapshot(text);
  if (!snapshot) {
    await clearRecoverySnapshot();
    return false;
  }
  const name = typeof snapshot.fileName === "string" && snapshot.fileName !== "" ? snapshot.fileName : null;
  const restore = await askYesNo(
    `Varqel closed unexpectedly with unsaved work.\n\n“${name ?? "Untitled"}” — last auto-saved ${new Date(snapshot.savedAt).toLocaleString()}.\n\nRestore it?`,
    { title: "Recover document", kind: "warning", okLabel: "Restore", cancelLabel: "Discard" },
  );
  if (!restore) {
    await clearRecoverySnapshot();
    return false;
  }
  try {
    useDocumentStore.getState().loadDocument(snapshot.doc, null, name ?? "Recovered");
  } catch {
    await clearRecoverySnapshot();
    return false;
  }
  // It has no file yet, so it counts as unsaved until the user saves it.
  useDocumentStore.setState({ dirty: true });
  return true;
}
