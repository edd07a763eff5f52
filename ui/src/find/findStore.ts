// The find bar's state: the query, the replacement, the options and the matches last found.
// Nothing of it is saved; every program start begins with the defaults.
import { create } from "zustand";
import { useDocumentStore } from "../documents/store";
import { findFrameEditor } from "../editor/frameEdit";
import { defaultFindOptions, type FindOptions } from "./fold";
import { forgetSearch, noMatches, prepareSearch, searchDocument, type FindMatch, type FoundMatches } from "./searchIndex";

export interface FindState {
  open: boolean;
  query: string;
  replacement: string;
  options: FindOptions;
  matches: FoundMatches;
  current: number;
  setOpen(open: boolean): void;
  setQuery(query: string): void;
  setReplacement(replacement: string): void;
  setOption<K extends keyof FindOptions>(name: K, value: FindOptions[K]): void;
  refresh(): void;
  next(): void;
  prev(): void;
}

// Makes the match's page active and selects its frame; the text inside is left unselected. What
// is already active stays untouched, so a keystroke that finds the same frame redraws nothing there.
function show(match: FindMatch | undefined): void {
  if (!match) return;
  const documentStore = useDocumentStore.getState();
  if (documentStore.activePageId !== match.pageId) documentStore.setActivePage(match.pageId);
  if (documentStore.selectedFrameId !== match.frameId) documentStore.selectFrame(match.frameId);
  findFrameEditor(match.frameId)?.scrollIntoView?.({ block: "nearest", inline: "nearest" });
}

// A search shows its current match in the next frame, once the counter has been drawn: a key
// typed in the find field waits neither for selecting the frame nor for scrolling to it, and
// of several keys typed within one frame only the last search's match is shown.
let showing: number | undefined;

function cancelShowing(): void {
  if (showing !== undefined) cancelAnimationFrame(showing);
  showing = undefined;
}

function showSoon(currentMatch: () => FindMatch | undefined): void {
  cancelShowing();
  showing = requestAnimationFrame(() => {
    showing = undefined;
    show(currentMatch());
  });
}

// While the bar is open, the changed frames are folded again once the document has been still
// for a moment, so that the next search finds them ready and typing in a frame is not slowed.
let stopFollowingDocument: (() => void) | undefined;
const refoldDelayMs = 200;

function followDocument(options: () => FindOptions): void {
  stopFollowingDocument?.();
  stopFollowingDocument = useDocumentStore.subscribe((state, previous) => {
    if (state.pages !== previous.pages) prepareSearch(options(), refoldDelayMs);
  });
}

export const useFindStore = create<FindState>()((set, get) => {
  (window as any).__findStore = () => useFindStore;
  (window as any).__searchDocument = searchDocument;
  const search = (wished: number) => {
    const { query, options } = get();
    const matches = searchDocument(query, options);
    const current = matches.length === 0 ? 0 : Math.min(Math.max(0, wished), matches.length - 1);
    set({ matches, current });
    showSoon(() => get().matches.at(get().current));
  };
  const step = (by: 1 | -1) => {
    const { matches, current } = get();
    if (matches.length === 0) return;
    const next = (current + by + matches.length) % matches.length;
    cancelShowing();
    set({ current: next });
    show(matches.at(next));
  };
  return {
    open: false,
    query: "",
    replacement: "",
    options: defaultFindOptions,
    matches: noMatches,
    current: 0,
    setOpen: (open) => {
      set({ open });
      if (!open) {
        cancelShowing();
        set({ matches: noMatches });
        stopFollowingDocument?.();
        stopFollowingDocument = undefined;
        forgetSearch();
        return;
      }
      search(get().current);
      // Once the bar is drawn, the frames are folded so that the first keystroke does not wait for it.
      prepareSearch(get().options);
      followDocument(() => get().options);
    },
    setQuery: (query) => {
      set({ query });
      search(0);
    },
    setReplacement: (replacement) => set({ replacement }),
    setOption: (name, value) => {
      set({ options: { ...get().options, [name]: value } });
      search(0);
      // Folding ahead with the options of before would undo the folds just made.
      if (get().open) prepareSearch(get().options);
    },
    refresh: () => search(get().current),
    next: () => step(1),
    prev: () => step(-1),
  };
});
