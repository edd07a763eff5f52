// The Web edition's stand-ins for the open and save panels: the documents dialog and the
// name prompt. One question at a time; a new one cancels the old.
import { createQuestionStore } from "./questionStore";

type Question = { kind: "open" } | { kind: "name"; suggestedName: string };

const browserDialogs = createQuestionStore<Question, string>();

export const useBrowserDialogsStore = browserDialogs.useStore;

export function chooseBrowserDocument(): Promise<string | null> {
  return browserDialogs.ask({ kind: "open" });
}

export function askDocumentName(suggestedName: string): Promise<string | null> {
  return browserDialogs.ask({ kind: "name", suggestedName });
}
