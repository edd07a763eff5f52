// Autosave of a document that already has a file; edits made during the write keep it dirty.
import { logError } from "../../errors";
import { documentText } from "../model";
import { useDocumentStore } from "../store";
import { documentFiles } from "./documentFiles";
import { failureSentence } from "./failure";
import { formatMegabytes, maxDocumentBytes, utf8Length } from "./limits";
import { clearRecoverySnapshot, writeRecoverySnapshot } from "./recovery";

export const autosaveInterval = 30_000;

let inFlight: Promise<unknown> = Promise.resolve();

async function autosaveOnce(): Promise<void> {
  const files = documentFiles();
  const state = useDocumentStore.getState();
  const path = state.filePath;
  if (!state.dirty || !files.canSaveBackTo(path)) return;
  const text = documentText(state.toDocFile(), "compact");
  const size = utf8Length(text);
  if (size > maxDocumentBytes) {
    state.setSaveError(
      `Not saved automatically: the document is ${formatMegabytes(size)}, more than the ${formatMegabytes(maxDocumentBytes)} Varqel can open. Use Tools ▸ Make Pictures Smaller.`,
    );
    return;
  }
  try {
    await files.write(path, text);
  } catch (error) {
    useDocumentStore.getState().setSaveError(failureSentence(error));
    void logError("auto-save", error);
    return;
  }
  const now = useDocumentStore.getState();
  const unchanged = now.filePath === path && (now.pages === state.pages || documentText(now.toDocFile(), "compact") === text);
  if (unchanged) {
    now.markSaved(path, files.nameOf(path));
    await clearRecoverySnapshot();
  } else if (now.saveError) now.setSaveError(null);
}

export function autosave(): Promise<void> {
  const run = autosaveOnce();
  inFlight = run;
  return run;
}

/**
 * Snapshots every dirty document that autosave did not save: untitled ones, ones that cannot be
 * saved back to their file, and ones whose autosave failed. Waits for the autosave under way.
 */
export async function saveRecoverySnapshot(): Promise<void> {
  await inFlight.catch(() => undefined);
  if (!useDocumentStore.getState().dirty) return;
  try {
    await writeRecoverySnapshot();
  } catch {
    // The next tick tries again; a snapshot is a safety net, not something to report.
  }
}
