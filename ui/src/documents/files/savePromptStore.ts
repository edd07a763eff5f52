// The one pending "Save your changes to this file?" question; a new question cancels the old.
import { create } from "zustand";

export type SaveAnswer = "save" | "discard" | "cancel";

export interface SavePromptStore {
  pending: { action: string; resolve: (answer: SaveAnswer) => void } | null;
  suggestedName: string;
  setSuggestedName(name: string): void;
  answer(answer: SaveAnswer): void;
}

export const useSavePromptStore = create<SavePromptStore>((set, get) => ({
  pending: null,
  suggestedName: "Untitled",
  setSuggestedName: (suggestedName) => set({ suggestedName }),
  answer: (answer) => {
    const pending = get().pending;
    if (!pending) return;
    set({ pending: null });
    pending.resolve(answer);
  },
}));

export function askSaveChanges(action: string, fileName: string): Promise<SaveAnswer> {
  useSavePromptStore.getState().answer("cancel");
  return new Promise((resolve) => {
    useSavePromptStore.setState({ pending: { action, resolve }, suggestedName: fileName || "Untitled" });
  });
}
