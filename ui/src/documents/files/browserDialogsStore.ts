// The Web edition's stand-ins for the open and save panels: the documents dialog and the
// name prompt. One question at a time; a new one cancels the old.
import { create } from "zustand";

type Pending =
  | { kind: "open"; resolve: (id: string | null) => void }
  | { kind: "name"; suggestedName: string; resolve: (name: string | null) => void };

export interface BrowserDialogsStore {
  pending: Pending | null;
  answer(value: string | null): void;
}

export const useBrowserDialogsStore = create<BrowserDialogsStore>((set, get) => ({
  pending: null,
  answer: (value) => {
    const pending = get().pending;
    if (!pending) return;
    set({ pending: null });
    pending.resolve(value);
  },
}));

export function chooseBrowserDocument(): Promise<string | null> {
  useBrowserDialogsStore.getState().answer(null);
  return new Promise((resolve) => useBrowserDialogsStore.setState({ pending: { kind: "open", resolve } }));
}

export function askDocumentName(suggestedName: string): Promise<string | null> {
  useBrowserDialogsStore.getState().answer(null);
  return new Promise((resolve) => useBrowserDialogsStore.setState({ pending: { kind: "name", suggestedName, resolve } }));
}
