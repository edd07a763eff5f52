// The find bar's state: the query, the replacement, the options and the matches last found.
// Nothing of it is saved; every program start begins with the defaults.
import { create } from "zustand";
import { useDocumentStore } from "../documents/store";
import { findFrameEditor } from "../editor/frameEdit";
import { defaultFindOptions, type FindOptions } from "./fold";
import { findMatches, prepareSearch, type FindMatch } from "./findText";

export interface FindState {
  open: boolean;
  query: string;
  replacement: string;
  options: FindOptions;
  matches: FindMatch[];
  current: number;
  setOpen(open: boolean): void;
  setQuery(query: string): void;
  setReplacement(replacement: string): void;
  setOption<K extends keyof FindOptions>(name: K, value: FindOptions[K]): void;
  refresh(): void;
  next(): void;
  prev(): void;
}

// Makes the match's page active and selects its frame; the text inside is left unselected.
function show(match: FindMatch | undefined): void {
  if (!match) return;
  const documentStore = useDocumentStore.getState();
  documentStore.setActivePage(match.pageId);
  documentStore.selectFrame(match.frameId);
  findFrameEditor(match.frameId)?.scrollIntoView?.({ block: "nearest", inline: "nearest" });
}

export const useFindStore = create<FindState>()((set, get) => {
  const search = (wished: number) => {
    const { query, options } = get();
    const matches = findMatches(query, options);
    const current = matches.length === 0 ? 0 : Math.min(Math.max(0, wished), matches.length - 1);
    set({ matches, current });
    show(matches[current]);
  };
  const step = (by: 1 | -1) => {
    const { matches, current } = get();
    if (matches.length === 0) return;
    const next = (current + by + matches.length) % matches.length;
    set({ current: next });
    show(matches[next]);
  };
  return {
    open: false,
    query: "",
    replacement: "",
    options: defaultFindOptions,
    matches: [],
    current: 0,
    setOpen: (open) => {
      set({ open });
      if (!open) {
        set({ matches: [] });
        return;
      }
      search(get().current);
      // Once the bar is drawn, the frames are folded so that the first keystroke does not wait for it.
      setTimeout(() => prepareSearch(get().options), 0);
    },
    setQuery: (query) => {
      set({ query });
      search(0);
    },
    setReplacement: (replacement) => set({ replacement }),
    setOption: (name, value) => {
      set({ options: { ...get().options, [name]: value } });
      search(0);
    },
    refresh: () => search(get().current),
    next: () => step(1),
    prev: () => step(-1),
  };
});
