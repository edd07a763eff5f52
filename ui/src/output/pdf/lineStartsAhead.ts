// Line starts measured ahead of an export. Finding where the editor breaks a frame's lines costs
// the web view a layout of all of the frame's text (several milliseconds a page of Nastaliq), and
// an export of a book waits for every page's. So once the document has been still for a moment,
// its text frames are measured one per task, in page order, into the store the writers read. A
// change to the document stops the pass and the next still moment starts another, which skips
// what is already measured; an export stops it and starts one when it ends.
import type { Frame } from "../../documents/model";
import { useDocumentStore } from "../../documents/store";
import { nextTask } from "../../nextTask";
import { screenLineBreaks } from "./screenLineBreaks";
import { isVectorExportable } from "./vectorExportable";

/** How long the document stays unchanged before a pass starts. */
export const stillMs = 500;

/** The pass that may go on: any other stops before its next frame. */
let currentPass = 0;
/** The last pass that measured the whole document, and those waiting for the current one to. */
let finishedPass = -1;
let waitingForPass: (() => void)[] = [];
let timer: ReturnType<typeof setTimeout> | null = null;
let exportsUnderWay = 0;

function measuredByWriters(frame: Frame): boolean {
  return frame.kind !== "image" && frame.kind !== "shape" && frame.text.trim() !== "";
}

/**
 * A main frame holding far more than any page is one page flow has yet to cut: measuring it would
 * lay out all of that text in one go (seconds for a book-long paragraph), and flow changes it soon.
 */
const unflowedText = 60_000;

function awaitsFlow(frame: Frame): boolean {
  return !!frame.isPageFrame && frame.text.length > unflowedText;
}

async function measureAhead(pass: number): Promise<void> {
  const pages = useDocumentStore.getState().pages;
  // the picture writer draws what the editor shows and needs no line starts
  if (isVectorExportable(pages)) {
    for (const page of pages) {
      for (const frame of page.frames) {
        if (!measuredByWriters(frame) || awaitsFlow(frame)) continue;
        // input waiting is handled between two frames
        await nextTask();
        if (pass !== currentPass) return;
        await screenLineBreaks(frame).catch(() => null);
      }
    }
  }
  if (pass !== currentPass) return;
  finishedPass = pass;
  const waiting = waitingForPass;
  waitingForPass = [];
  waiting.forEach((resolve) => resolve());
}

/** Settles once a pass has measured the document as it now stands (for checks from outside). */
export function measuredAhead(): Promise<void> {
  if (finishedPass === currentPass) return Promise.resolve();
  return new Promise((resolve) => waitingForPass.push(resolve));
}

/** Stops the pass under way and, unless an export runs, starts another once the document is still. */
function measureWhenStill(): void {
  currentPass++;
  if (timer !== null) clearTimeout(timer);
  timer = null;
  if (exportsUnderWay > 0) return;
  const pass = currentPass;
  timer = setTimeout(() => {
    timer = null;
    void measureAhead(pass);
  }, stillMs);
}

/** Runs an export's writer with no pass under way, and lets one start when it ends. */
export async function withoutMeasuringAhead<T>(work: () => Promise<T>): Promise<T> {
  exportsUnderWay++;
  measureWhenStill();
  try {
    return await work();
  } finally {
    exportsUnderWay--;
    measureWhenStill();
  }
}

/** Measures the document's line starts whenever it has been still for a moment; answers the stop. */
export function startMeasuringAhead(): () => void {
  const stopWatching = useDocumentStore.subscribe((state, previous) => {
    if (state.pages !== previous.pages) measureWhenStill();
  });
  // a face that finishes loading moves lines: what was measured before it is measured again
  document.fonts?.addEventListener("loadingdone", measureWhenStill);
  measureWhenStill();
  return () => {
    stopWatching();
    document.fonts?.removeEventListener("loadingdone", measureWhenStill);
    currentPass++;
    if (timer !== null) clearTimeout(timer);
    timer = null;
  };
}
