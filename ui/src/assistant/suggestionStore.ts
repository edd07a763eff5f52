// The assistant's inline suggestions for a frame's text. Nothing fills this store in the
// offline build; it keeps each suggestion tied to the first place its original text stands.
import { create } from "zustand";

export interface Suggestion {
  id: string;
  frameId: string;
  start: number;
  end: number;
  original: string;
  suggestion: string;
  reason: string;
}

export type SuggestionInput = Pick<Suggestion, "original" | "suggestion" | "reason">;

interface SuggestionState {
  suggestions: Suggestion[];
  activeId: string | null;
  loading: boolean;
  setForFrame(frameId: string, text: string, found: readonly SuggestionInput[]): void;
  clearFrame(frameId: string): void;
  setActive(id: string | null): void;
  remove(id: string): void;
  relocate(frameId: string, text: string): void;
  setLoading(loading: boolean): void;
}

let counter = 0;

function placed(frameId: string, text: string, input: SuggestionInput, id: string): Suggestion | null {
  const start = input.original ? text.indexOf(input.original) : -1;
  return start < 0 ? null : { ...input, id, frameId, start, end: start + input.original.length };
}

const byStart = (a: Suggestion, b: Suggestion) => a.start - b.start;

export const useSuggestionStore = create<SuggestionState>()((set, get) => ({
  suggestions: [],
  activeId: null,
  loading: false,
  setForFrame: (frameId, text, found) => {
    const fresh = found
      .map((input) => placed(frameId, text, input, `sug-${++counter}`))
      .filter((entry): entry is Suggestion => entry !== null)
      .sort(byStart);
    set({ suggestions: [...get().suggestions.filter((entry) => entry.frameId !== frameId), ...fresh] });
  },
  clearFrame: (frameId) => set({ suggestions: get().suggestions.filter((entry) => entry.frameId !== frameId) }),
  setActive: (activeId) => set({ activeId }),
  remove: (id) =>
    set({
      suggestions: get().suggestions.filter((entry) => entry.id !== id),
      activeId: get().activeId === id ? null : get().activeId,
    }),
  relocate: (frameId, text) => {
    const moved = get()
      .suggestions.filter((entry) => entry.frameId === frameId)
      .map((entry) => placed(frameId, text, entry, entry.id))
      .filter((entry): entry is Suggestion => entry !== null)
      .sort(byStart);
    set({ suggestions: [...get().suggestions.filter((entry) => entry.frameId !== frameId), ...moved] });
  },
  setLoading: (loading) => set({ loading }),
}));
