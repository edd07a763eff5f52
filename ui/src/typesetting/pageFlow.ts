// Page flow: the main text runs from page to page like a book, re-cut 120 ms after every change.
import { useDocumentStore } from "../documents/store";
import { loadFont } from "../fonts";
import { flowMainFrame, flowPages, raiseFontGeneration } from "./pageFlow/flowPages";
import { removeMeasureHost } from "./pageFlow/measureHost";

export { flowContAttr } from "./pageFlow/blocks";
export { flowPages, maxFlowPages, renumberPages } from "./pageFlow/flowPages";
export { splitFlowFrame, type FlowSplit } from "./pageFlow/splitFrame";

export const pageFlowDelay = 120;
const busyRetryDelay = 240;

let timer: ReturnType<typeof setTimeout> | null = null;
let running = false;
let composing = false;
const passes = { ended: 0, heldBack: 0 };

/** Passes that ran to their end, and passes held back by a composition or a running pass. */
export function pageFlowPasses(): Readonly<typeof passes> {
  return { ...passes };
}

export function schedulePageFlow(delay: number): void {
  if (timer !== null) clearTimeout(timer);
  timer = setTimeout(() => {
    timer = null;
    void runPageFlow();
  }, delay);
}

export async function runPageFlow(): Promise<void> {
  if (running || composing) {
    passes.heldBack += 1;
    schedulePageFlow(busyRetryDelay);
    return;
  }
  running = true;
  try {
    const keys = new Set(useDocumentStore.getState().pages.map((p) => flowMainFrame(p)?.fontKey).filter((k): k is string => !!k));
    await Promise.all([...keys].map((key) => loadFont(key).catch(() => undefined)));
    await document.fonts.ready;
    await flowPages();
  } catch (error) {
    console.error("page flow", error);
  } finally {
    running = false;
    passes.ended += 1;
  }
}

export function startPageFlow(): () => void {
  const unsubscribe = useDocumentStore.subscribe((state, previous) => {
    if (state.pages !== previous.pages) schedulePageFlow(pageFlowDelay);
  });
  const onCompositionStart = () => {
    composing = true;
  };
  const onCompositionEnd = () => {
    composing = false;
    schedulePageFlow(pageFlowDelay);
  };
  const onFontsLoaded = () => {
    raiseFontGeneration();
    schedulePageFlow(pageFlowDelay);
  };
  document.addEventListener("compositionstart", onCompositionStart, true);
  document.addEventListener("compositionend", onCompositionEnd, true);
  document.fonts.addEventListener("loadingdone", onFontsLoaded);
  schedulePageFlow(0);
  return () => {
    unsubscribe();
    if (timer !== null) clearTimeout(timer);
    timer = null;
    document.removeEventListener("compositionstart", onCompositionStart, true);
    document.removeEventListener("compositionend", onCompositionEnd, true);
    document.fonts.removeEventListener("loadingdone", onFontsLoaded);
    removeMeasureHost();
  };
}
