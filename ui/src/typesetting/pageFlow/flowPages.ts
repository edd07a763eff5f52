// One pass of page flow over the whole document: overflow moves on, free space pulls text back.
import { flushSync } from "react-dom";
import type { Frame, Page } from "../../documents/model";
import { makeNextPage } from "../../documents/model";
import { useDocumentStore } from "../../documents/store";
import { blockLinesText } from "../../editor/renderedText";
import { nextTask } from "../../nextTask";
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
 * The pages as far as the pass has come, the text still to place in the frame it goes on in.
 * That text is read from its markup, not laid out: the pass measures it page by page anyway.
 * Answers the pages and the frame that was cut last, whose continuation holds that text.
 */
function pagesSoFar(pages: readonly Page[], carried: Carried | null): { shown: Page[]; cutLast: string | undefined } {
  const shown = [...pages];
  if (!carried) return { shown, cutLast: undefined };
  const s = shown.findIndex((p) => flowMainFrame(p)?.id === carried.frameId);
  const f = flowMainFrame(shown[s])!;
  const text = blockLinesText(carried.blocks);
  shown[s] = withFrame(shown[s], { ...f, html: serializeBlocks(carried.blocks), text: text.endsWith("\n") ? text.slice(0, -1) : text });
  return { shown, cutLast: flowMainFrame(shown[s - 1])?.id };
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
/** The shortest time between two hand-overs of a long pass. */
const handOverMs = 200;
/** A pass that cuts fewer pages than this hands them over once, at its end. */
const handOverPages = 10;
/**
 * The most pages one hand-over adds: the window lays out every new page in one go, so a
 * hand-over of a few hundred short pages held it up for over a second.
 */
const handOverMostPages = 40;

/**
 * A long pass hands the pages it has cut to the store as it goes, each time a few more pages
 * to show, where one hand-over at the end would lay out hundreds of them at once. Writing out
 * the text still to place and showing the new pages takes time, so hand-overs are spaced to
 * keep that a small share of the pass, but come sooner when many pages are waiting. The cut pages are remembered as settled, so a pass
 * that the user's typing interrupts goes on from where this one handed over.
 */
class HandOver {
  stored: Page[];
  private last = performance.now();
  private wait = handOverMs;
  private runStart: number | null = null;
  private cuts = 0;
  private cutsHanded = 0;
  private unremembered = new Set<string>();

  constructor(stored: Page[]) {
    this.stored = stored;
  }

  cut(frameId: string): void {
    this.cuts += 1;
    this.unremembered.add(frameId);
  }

  /** The pages cut so far are not to be remembered as settled. */
  forgetCuts(): void {
    this.unremembered.clear();
  }

  due(): boolean {
    if (this.cuts < handOverPages || this.unremembered.size === 0) return false;
    return this.cuts - this.cutsHanded >= handOverMostPages || performance.now() - this.last > this.wait;
  }

  run(pages: readonly Page[], carried: Carried | null): void {
    this.runStart = performance.now();
    this.cutsHanded = this.cuts;
    const { shown, cutLast } = pagesSoFar(pages, carried);
    // the frame before the text still to place is settled only once that text is cut
    const settledNow = new Set([...this.unremembered].filter((id) => id !== cutLast));
    rememberCutsAsSettled(shown, settledNow);
    settledNow.forEach((id) => this.unremembered.delete(id));
    useDocumentStore.getState().applyFlow(renumberPages(shown));
    this.stored = useDocumentStore.getState().pages;
  }

  /** The pass goes on after letting the page run: what the last hand-over set off has run too. */
  resumed(): void {
    if (this.runStart === null) return;
    this.last = performance.now();
    this.wait = Math.max(handOverMs, 3 * (this.last - this.runStart));
    this.runStart = null;
  }
}

/**
 * True when it changed the document. A long pass lets the page handle input between pages; when
 * the document changes meanwhile, the pass is dropped (the change schedules a fresh one). When a
 * font finishes loading meanwhile, the pages cut so far were measured with what stood in for it:
 * the pass goes on, but does not remember them as settled, so the pass the font schedules
 * measures them again.
 */
export async function flowPages(): Promise<boolean> {
  const store = useDocumentStore.getState();
  let generation = fontGeneration;
  if (store.pages.length >= maxFlowPages) return false;
  const mainIds = new Set(store.pages.map((p) => flowMainFrame(p)?.id).filter((id): id is string => !!id));
  let caret: FlowCaret | null = captureCaret(mainIds);
  const pages = [...store.pages];
  let changed = false;
  // Held in a box: the loop hands it from step to step, which the type checker cannot follow.
  const carry: { held: Carried | null } = { held: null };
  const cutFrames = new Set<string>();
  const handOver = new HandOver(store.pages);
  let sliceStart = performance.now();
  for (let s = 0; s < pages.length && pages.length < maxFlowPages; s++) {
    if (performance.now() - sliceStart > sliceMs) {
      if (handOver.due()) handOver.run(pages, carry.held);
      await nextTask();
      handOver.resumed();
      if (useDocumentStore.getState().pages !== handOver.stored) return false;
      if (fontGeneration !== generation) {
        generation = fontGeneration;
        cutFrames.clear();
        handOver.forgetCuts();
      }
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
      handOver.cut(f.id);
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
