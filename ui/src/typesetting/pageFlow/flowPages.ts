// One pass of page flow over the whole document: overflow moves on, free space pulls text back.
import { flushSync } from "react-dom";
import type { Frame, Page } from "../../documents/model";
import { makeNextPage } from "../../documents/model";
import { useDocumentStore } from "../../documents/store";
import { normalizedMarkup, serializeBlocks } from "./blocks";
import { captureCaret, mapCaret, restFrameId, restoreCaret, type FlowCaret } from "./caret";
import { blocksText, splitFlowFrame } from "./splitFrame";

export const maxFlowPages = 2000;
const stepsPerPage = 200;

let fontGeneration = 0;
const settled = new Map<string, string>();

/** A font finished loading: every measurement may have changed. */
export function raiseFontGeneration(): void {
  fontGeneration += 1;
}

export function flowMainFrame(page: Page | undefined): Frame | undefined {
  return page?.frames.find((f) => f.isPageFrame && (f.kind ?? "text") === "text");
}

function signature(f: Frame, c: Frame | undefined): string {
  return [
    fontGeneration, f.width, f.height, f.fontKey, f.fontSize, f.lineHeight, f.letterSpacing, f.bold, f.italic,
    f.underline, f.dir, f.lang, f.align, f.html ?? "", f.text, c?.id ?? "", c?.html ?? "", c?.text ?? "",
  ].join("");
}

/** Page numbers run on from the first numbered page. */
export function renumberPages(pages: Page[]): Page[] {
  const first = pages.findIndex((p) => p.pageNumber);
  if (first < 0) return pages;
  const base = pages[first].pageNumber!.value - first;
  return pages.map((p, i) => (p.pageNumber ? { ...p, pageNumber: { ...p.pageNumber, value: base + i } } : p));
}

function withFrame(page: Page, frame: Frame): Page {
  return { ...page, frames: page.frames.map((f) => (f.id === frame.id ? frame : f)) };
}

/**
 * Text moving on to the next page is handed over as blocks and written out as markup only where
 * it comes to rest, so a long paste costs one pass over its text, not one per page.
 */
interface Carried {
  frameId: string;
  blocks: HTMLElement[];
}

function settle(pages: Page[], carried: Carried | null): void {
  if (!carried) return;
  const s = pages.findIndex((p) => flowMainFrame(p)?.id === carried.frameId);
  const f = flowMainFrame(pages[s])!;
  pages[s] = withFrame(pages[s], { ...f, html: serializeBlocks(carried.blocks), text: blocksText(f, carried.blocks) });
}

/**
 * A frame cut in this pass is settled with what its continuation holds at the end of the pass: that
 * begins with at least the line (or couplet) that crossed the frame's bottom, and lines break the
 * same way without what follows them, so measuring again would cut at the same place. The pass
 * that follows then finds the pages settled without laying every one of them out again.
 */
function rememberCutsAsSettled(pages: readonly Page[], cutFrames: ReadonlySet<string>): void {
  pages.forEach((page, s) => {
    const f = flowMainFrame(page);
    if (!f || !cutFrames.has(f.id)) return;
    const nextMain = flowMainFrame(pages[s + 1]);
    settled.set(f.id, signature(f, f.linkedTo && nextMain?.id === f.linkedTo ? nextMain : undefined));
  });
}

/** Work longer than this without letting the page handle input makes typing stutter. */
const sliceMs = 30;

function yieldToInput(): Promise<void> {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(null);
  });
}

/**
 * True when it changed the document. A long pass lets the page handle input between pages; when
 * the document changes meanwhile, the pass is dropped (the change schedules a fresh one).
 */
export async function flowPages(): Promise<boolean> {
  const store = useDocumentStore.getState();
  if (store.pages.length >= maxFlowPages) return false;
  const mainIds = new Set(store.pages.map((p) => flowMainFrame(p)?.id).filter((id): id is string => !!id));
  let caret: FlowCaret | null = captureCaret(mainIds);
  const pages = [...store.pages];
  let changed = false;
  // Held in a box: the loop hands it from step to step, which the type checker cannot follow.
  const carry: { held: Carried | null } = { held: null };
  const cutFrames = new Set<string>();
  let sliceStart = performance.now();
  for (let s = 0; s < pages.length && pages.length < maxFlowPages; s++) {
    if (performance.now() - sliceStart > sliceMs) {
      await yieldToInput();
      if (useDocumentStore.getState().pages !== store.pages) return false;
      sliceStart = performance.now();
    }
    for (let step = 0; step < stepsPerPage; step++) {
      let f = flowMainFrame(pages[s]);
      if (carry.held && carry.held.frameId !== f?.id) {
        settle(pages, carry.held);
        carry.held = null;
      }
      if (!f) break;
      const own = carry.held?.blocks;
      carry.held = null;
      const nextMain = flowMainFrame(pages[s + 1]);
      const c = f.linkedTo && nextMain?.id === f.linkedTo ? nextMain : undefined;
      if (f.linkedTo && !c) {
        if (own) carry.held = { frameId: f.id, blocks: own };
        pages[s] = withFrame(pages[s], { ...f, linkedTo: undefined });
        changed = true;
        continue;
      }
      const sig = signature(f, c);
      if (!own && settled.get(f.id) === sig) break;
      const split = splitFlowFrame(f, c ?? null, own);
      const rest = split.rest;
      // The cheap test first: a long frame overflowing onto a new page is not written out again.
      const restUnchanged = c ? serializeBlocks(rest ?? []) === normalizedMarkup(c) : rest === null;
      if (restUnchanged && split.keepHtml === normalizedMarkup(f)) {
        if (!own) settled.set(f.id, sig);
        break;
      }
      changed = true;
      cutFrames.add(f.id);
      if (caret) caret = mapCaret(caret, f.id, c?.id ?? null, split);
      f = { ...f, html: split.keepHtml, text: split.keepText };
      pages[s] = withFrame(pages[s], f);
      if (rest !== null) {
        let target: Frame;
        if (c) {
          target = c;
        } else {
          const page = makeNextPage(pages[s]);
          target = flowMainFrame(page)!;
          pages.splice(s + 1, 0, page);
          pages[s] = withFrame(pages[s], { ...f, linkedTo: target.id });
        }
        carry.held = { frameId: target.id, blocks: rest };
        if (caret?.frameId === restFrameId) caret = { ...caret, frameId: target.id };
        break;
      }
      if (c) {
        const next = pages[s + 1];
        if (next.frames.length === 1) {
          pages.splice(s + 1, 1);
          const after = flowMainFrame(pages[s + 1]);
          const linkedTo = c.linkedTo && after?.id === c.linkedTo ? c.linkedTo : undefined;
          pages[s] = withFrame(pages[s], { ...f, linkedTo });
        } else {
          pages[s + 1] = withFrame(next, { ...c, html: "", text: "" });
        }
      }
    }
  }
  settle(pages, carry.held);
  if (!changed) return false;
  rememberCutsAsSettled(pages, cutFrames);
  // The page shows the new pages before this returns, so the caret can follow the text at once.
  flushSync(() => useDocumentStore.getState().applyFlow(renumberPages(pages)));
  if (caret && caret.frameId !== restFrameId) restoreCaret(caret);
  return true;
}
