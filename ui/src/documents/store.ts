// The one owner of the open document. Every change goes through an action here; actions
// build new arrays and records instead of changing old ones, so snapshots stay valid.
import { useMemo } from "react";
import { create } from "zustand";
import { endsAtWordBoundary, recordStep, redoStep, typingMergeMs, undoStep, textUpToChange, type History } from "./history";
import {
  createFrame,
  createFrameOfKind,
  createPage,
  defaultMargin,
  isRecord,
  isTextFrame,
  mainFrame,
  raiseIdCounter,
  textToHtml,
  type DocumentFile,
  type Frame,
  type FrameKind,
  type Page,
  type Rectangle,
} from "./model";
import { normalizePage } from "./normalize";
import { isValidPageSetup, type PageSetup } from "./pageSetup";
import { findFrame, findPage, locateFrame, replaceFrame, replacePage, type FrameLocation } from "./pages";
import { sanitizeFrameHtml } from "./sanitize";

export type ContentMode = "replace" | "append";

export interface NewDocumentContent {
  frame?: Partial<Frame>;
  html?: string;
  text?: string;
}

export interface FrameTextChange {
  pageId: string;
  frameId: string;
  text: string;
}

export interface DocumentState {
  pages: Page[];
  activePageId: string;
  selectedFrameId: string | null;
  activeTool: string;
  filePath: string | null;
  fileName: string;
  dirty: boolean;
  saveError: string | null;
  lastSavedAt: number | null;
  past: Page[][];
  future: Page[][];
  revision: number;
  documentEpoch: number;
}

export interface DocumentActions {
  setTool(tool: string): void;
  configurePages(setup: PageSetup): void;
  addPage(): void;
  addFrame(pageId: string): void;
  addFrameAt(pageId: string, kind: FrameKind, rectangle: Rectangle, patch?: Partial<Frame>): void;
  removeFrame(pageId: string, frameId: string): void;
  updateFrame(pageId: string, frameId: string, patch: Partial<Frame>, forceSnapshot?: boolean): void;
  /** Later moves of one drag, resize or rotate: the first move took the undo step, these join it. */
  updateFrameInGesture(pageId: string, frameId: string, patch: Partial<Frame>): void;
  setFrameContent(pageId: string, frameId: string, text: string, mode?: ContentMode): void;
  /** New plain texts for many text frames at once, as one undo step. */
  setFramesContent(changes: readonly FrameTextChange[]): void;
  setFrameHtml(pageId: string, frameId: string, html: string, text: string, mode?: ContentMode): void;
  replaceImageSources(sources: ReadonlyMap<string, string>): void;
  selectFrame(frameId: string | null): void;
  setActivePage(pageId: string): void;
  undo(): void;
  redo(): void;
  canUndo(): boolean;
  canRedo(): boolean;
  newDocument(content?: NewDocumentContent): void;
  loadDocument(doc: unknown, path: string | null, name: string): void;
  toDocFile(): DocumentFile;
  markSaved(path: string | null, name: string): void;
  setSaveError(message: string | null): void;
  applyFlow(pages: Page[]): void;
  getSelectedFrame(): FrameLocation | null;
}

export type DocumentStore = DocumentState & DocumentActions;

export const noPagesMessage = "The document has no pages.";

// Which frame typing last changed, and when; typing joins that undo step while it lasts.
let lastTypedFrameId: string | null = null;
let lastTypedAt = 0;

function forgetTyping(): void {
  lastTypedFrameId = null;
  lastTypedAt = 0;
}

function history(state: DocumentState): History {
  return { past: state.past, future: state.future };
}

// A new undo step: the current pages join the history and the redo list is cleared. Any
// step other than typing also ends the typing run, so the next keystroke starts its own.
function snapshot(state: DocumentState): Pick<DocumentState, "past" | "future" | "dirty"> {
  forgetTyping();
  return { ...recordStep(history(state), state.pages), dirty: true };
}

// Undo and redo both swap in the pages the history hands back; the edit they land on counts
// as a change to the document, and the typing run in progress ends.
function stepThroughHistory(
  state: DocumentState,
  set: (partial: Partial<DocumentState>) => void,
  move: typeof undoStep,
): void {
  const step = move(history(state), state.pages);
  if (!step) return;
  forgetTyping();
  set({ pages: step.pages, ...step.history, dirty: true, revision: state.revision + 1 });
}

// A new or opened document starts clean, with no history, and under a new epoch so a save
// still running for the previous one does not mark this one saved.
function anotherDocument(state: DocumentState): Pick<DocumentState, "dirty" | "saveError" | "past" | "future" | "revision" | "documentEpoch"> {
  return { dirty: false, saveError: null, past: [], future: [], revision: state.revision + 1, documentEpoch: state.documentEpoch + 1 };
}

function isTextOnly(patch: Partial<Frame>): boolean {
  return Object.keys(patch).every((key) => key === "text" || key === "html");
}

function freshDocument(): Pick<DocumentState, "pages" | "activePageId" | "selectedFrameId"> {
  const page = createPage();
  return { pages: [page], activePageId: page.id, selectedFrameId: page.frames[0].id };
}

function appendedMarkup(frame: Frame, html: string): string {
  return (frame.html || textToHtml(frame.text ?? "")) + html;
}

function appends(frame: Frame, mode: ContentMode): boolean {
  return mode === "append" && (frame.text ?? "") !== "";
}

export const useDocumentStore = create<DocumentStore>()((set, get) => ({
  ...freshDocument(),
  activeTool: "select",
  filePath: null,
  fileName: "Untitled",
  dirty: false,
  saveError: null,
  lastSavedAt: null,
  past: [],
  future: [],
  revision: 0,
  documentEpoch: 0,

  setTool: (tool) => set({ activeTool: tool }),

  configurePages: (setup) => {
    if (!isValidPageSetup(setup)) return;
    const { width, height, margin, numbering, numberStyle, start } = setup;
    set((state) => ({
      ...snapshot(state),
      revision: state.revision + 1,
      pages: state.pages.map((page, index) => {
        const { pageNumber: _dropped, ...rest } = page;
        return {
          ...rest,
          width,
          height,
          margin,
          ...(numbering ? { pageNumber: { value: start + index, style: numberStyle } } : {}),
          frames: page.frames.map((frame) =>
            frame.isPageFrame
              ? { ...frame, x: margin, y: margin, width: width - 2 * margin, height: height - 2 * margin }
              : frame,
          ),
        };
      }),
    }));
  },

  addPage: () =>
    set((state) => {
      const page = createPage();
      const last = state.pages[state.pages.length - 1];
      if (last) {
        const margin = last.margin ?? defaultMargin;
        const source = mainFrame(last);
        const inherited = source
          ? { fontKey: source.fontKey, fontSize: source.fontSize, lang: source.lang, dir: source.dir, align: source.align }
          : {};
        page.width = last.width;
        page.height = last.height;
        page.margin = margin;
        if (last.pageNumber) page.pageNumber = { ...last.pageNumber, value: last.pageNumber.value + 1 };
        page.frames[0] = {
          ...page.frames[0],
          ...inherited,
          text: "",
          x: margin,
          y: margin,
          width: last.width - 2 * margin,
          height: last.height - 2 * margin,
        };
      }
      return {
        ...snapshot(state),
        pages: [...state.pages, page],
        activePageId: page.id,
        selectedFrameId: page.frames[0].id,
      };
    }),

  addFrame: (pageId) => {
    if (!findPage(get().pages, pageId)) return;
    const frame = createFrame();
    set((state) => ({
      ...snapshot(state),
      pages: replacePage(state.pages, pageId, (page) => ({ ...page, frames: [...page.frames, frame] })),
      selectedFrameId: frame.id,
    }));
  },

  addFrameAt: (pageId, kind, rectangle, patch) => {
    if (!findPage(get().pages, pageId)) return;
    const frame = createFrameOfKind(kind, rectangle, patch);
    set((state) => ({
      ...snapshot(state),
      pages: replacePage(state.pages, pageId, (page) => ({ ...page, frames: [...page.frames, frame] })),
      selectedFrameId: frame.id,
      activeTool: "select",
    }));
  },

  removeFrame: (pageId, frameId) => {
    if (!findFrame(get().pages, pageId, frameId)) return;
    set((state) => ({
      ...snapshot(state),
      pages: replacePage(state.pages, pageId, (page) => ({
        ...page,
        frames: page.frames.filter((frame) => frame.id !== frameId),
      })),
      selectedFrameId: state.selectedFrameId === frameId ? null : state.selectedFrameId,
    }));
  },

  updateFrame: (pageId, frameId, patch, forceSnapshot = false) => {
    const state = get();
    if (!isTextOnly(patch)) {
      set({ ...snapshot(state), pages: replaceFrame(state.pages, pageId, frameId, (frame) => ({ ...frame, ...patch })) });
      return;
    }
    const frame = findFrame(state.pages, pageId, frameId);
    if (!frame) return;
    const oldText = frame.text ?? "";
    const oldHtml = frame.html ?? "";
    const newText = patch.text ?? oldText;
    const newHtml = patch.html ?? oldHtml;
    if (newText === oldText && newHtml === oldHtml) return;
    const formattingOnly = newText === oldText;
    const now = Date.now();
    const startsStep =
      forceSnapshot ||
      formattingOnly ||
      lastTypedFrameId !== frameId ||
      now - lastTypedAt > typingMergeMs ||
      endsAtWordBoundary(textUpToChange(oldText, newText)) ||
      !state.dirty;
    const history = startsStep ? snapshot(state) : { dirty: true };
    lastTypedFrameId = frameId;
    lastTypedAt = forceSnapshot || formattingOnly ? 0 : now;
    set({ ...history, pages: replaceFrame(state.pages, pageId, frameId, (current) => ({ ...current, ...patch })) });
  },

  updateFrameInGesture: (pageId, frameId, patch) =>
    set((state) => ({ dirty: true, pages: replaceFrame(state.pages, pageId, frameId, (frame) => ({ ...frame, ...patch })) })),

  setFrameContent: (pageId, frameId, text, mode = "replace") => {
    const frame = findFrame(get().pages, pageId, frameId);
    if (!frame || !isTextFrame(frame)) return;
    const content = appends(frame, mode)
      ? { text: `${frame.text}\n${text}`, html: appendedMarkup(frame, textToHtml(text)) }
      : { text, html: textToHtml(text) };
    set((state) => ({
      ...snapshot(state),
      revision: state.revision + 1,
      pages: replaceFrame(state.pages, pageId, frameId, (current) => ({ ...current, ...content })),
    }));
  },

  setFramesContent: (changes) => {
    const textFrames = changes.filter((change) => {
      const frame = findFrame(get().pages, change.pageId, change.frameId);
      return !!frame && isTextFrame(frame);
    });
    if (textFrames.length === 0) return;
    set((state) => ({
      ...snapshot(state),
      revision: state.revision + 1,
      pages: textFrames.reduce(
        (pages, { pageId, frameId, text }) =>
          replaceFrame(pages, pageId, frameId, (current) => ({ ...current, text, html: textToHtml(text) })),
        state.pages,
      ),
    }));
  },

  // Markup from outside the editor (automation tools, importers) is untrusted, so it is
  // cleaned here too; cleaning clean markup changes nothing.
  setFrameHtml: (pageId, frameId, html, text, mode = "replace") => {
    const frame = findFrame(get().pages, pageId, frameId);
    if (!frame || !isTextFrame(frame)) return;
    const cleanHtml = sanitizeFrameHtml(html);
    const content = appends(frame, mode)
      ? { text: `${frame.text}\n${text}`, html: appendedMarkup(frame, cleanHtml) }
      : { text, html: cleanHtml };
    set((state) => ({
      ...snapshot(state),
      revision: state.revision + 1,
      pages: replaceFrame(state.pages, pageId, frameId, (current) => ({ ...current, ...content })),
    }));
  },

  replaceImageSources: (sources) =>
    set((state) => ({
      ...snapshot(state),
      pages: state.pages.map((page) => {
        const changes = page.frames.some((frame) => frame.kind === "image" && frame.src !== undefined && sources.has(frame.src));
        if (!changes) return page;
        return {
          ...page,
          frames: page.frames.map((frame) =>
            frame.kind === "image" && frame.src !== undefined && sources.has(frame.src)
              ? { ...frame, src: sources.get(frame.src) }
              : frame,
          ),
        };
      }),
    })),

  selectFrame: (frameId) => set({ selectedFrameId: frameId }),
  setActivePage: (pageId) => set({ activePageId: pageId }),

  undo: () => stepThroughHistory(get(), set, undoStep),
  redo: () => stepThroughHistory(get(), set, redoStep),

  canUndo: () => get().past.length > 0,
  canRedo: () => get().future.length > 0,

  newDocument: (content) => {
    const fresh = freshDocument();
    if (content) {
      const page = fresh.pages[0];
      page.frames[0] = { ...page.frames[0], ...content.frame, html: content.html ?? "", text: content.text ?? "" };
    }
    forgetTyping();
    set((state) => ({
      ...fresh,
      filePath: null,
      fileName: "Untitled",
      ...anotherDocument(state),
    }));
  },

  loadDocument: (doc, path, name) => {
    const rawPages = isRecord(doc) && Array.isArray(doc.pages) ? doc.pages.filter(isRecord) : [];
    if (rawPages.length === 0) throw new Error(noPagesMessage);
    raiseIdCounter(rawPages);
    const usedIds = new Set<string>();
    const pages = rawPages.map((page) => normalizePage(page, usedIds));
    forgetTyping();
    set((state) => ({
      pages,
      activePageId: pages[0].id,
      selectedFrameId: pages[0].frames[0]?.id ?? null,
      filePath: path,
      fileName: name,
      ...anotherDocument(state),
    }));
  },

  toDocFile: () => ({ version: 1, pages: get().pages }),

  markSaved: (path, name) => set({ filePath: path, fileName: name, dirty: false, saveError: null, lastSavedAt: Date.now() }),

  setSaveError: (message) => set({ saveError: message }),

  applyFlow: (pages) =>
    set((state) => {
      const lastPage = pages[pages.length - 1];
      const activePageId = findPage(pages, state.activePageId) ? state.activePageId : (lastPage?.id ?? "");
      const selectedFrameId = locateFrame(pages, state.selectedFrameId)
        ? state.selectedFrameId
        : (lastPage?.frames[0]?.id ?? null);
      return { pages, activePageId, selectedFrameId, dirty: true, revision: state.revision + 1 };
    }),

  getSelectedFrame: () => locateFrame(get().pages, get().selectedFrameId),
}));

/** The selected frame and its page, recomputed only when the pages or the selection change. */
export function useSelectedFrame(): FrameLocation | null {
  const pages = useDocumentStore((state) => state.pages);
  const selectedFrameId = useDocumentStore((state) => state.selectedFrameId);
  return useMemo(() => locateFrame(pages, selectedFrameId), [pages, selectedFrameId]);
}
