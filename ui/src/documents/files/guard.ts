// Asks "Save your changes to this file?" before anything replaces an unsaved document.
import { useDocumentStore } from "../store";
import { saveDocument } from "./save";
import { askSaveChanges, useSavePromptStore } from "./savePromptStore";

/** True when the action may go on: nothing unsaved, changes discarded, or saved. */
export async function guardUnsavedChanges(action: string): Promise<boolean> {
  const { dirty, fileName } = useDocumentStore.getState();
  if (!dirty) return true;
  const answer = await askSaveChanges(action, fileName);
  if (answer === "cancel") return false;
  if (answer === "discard") return true;
  return saveDocument(useSavePromptStore.getState().suggestedName);
}
