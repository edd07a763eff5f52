// Undo history over whole page arrays. Pages and frames are never changed in place, so a
// snapshot is just a reference to an earlier array and shares every unchanged record.
import type { Page } from "./model";

export const historyLimit = 100;
export const typingMergeMs = 1200;

export interface History {
  past: Page[][];
  future: Page[][];
}

/** The history after recording the current pages as a new undo step. */
export function recordStep(history: History, current: Page[]): History {
  return { past: [...history.past, current].slice(-historyLimit), future: [] };
}

function serialized(pages: Page[]): string | null {
  try {
    return JSON.stringify(pages);
  } catch {
    return null;
  }
}

/** The pages and history after one undo, or null when there is nothing to go back to. */
export function undoStep(history: History, current: Page[]): { pages: Page[]; history: History } | null {
  let currentText: string | null | undefined;
  let index = history.past.length - 1;
  for (; index >= 0; index--) {
    const snapshot = history.past[index];
    if (snapshot === current) continue;
    if (currentText === undefined) currentText = serialized(current);
    const snapshotText = currentText === null ? null : serialized(snapshot);
    if (snapshotText === null || snapshotText !== currentText) break;
  }
  if (index < 0) return null;
  return {
    pages: history.past[index],
    history: {
      past: history.past.slice(0, index),
      future: [current, ...history.future].slice(0, historyLimit),
    },
  };
}

/** The pages and history after one redo, or null when there is nothing to redo. */
export function redoStep(history: History, current: Page[]): { pages: Page[]; history: History } | null {
  if (history.future.length === 0) return null;
  return {
    pages: history.future[0],
    history: { past: [...history.past, current].slice(-historyLimit), future: history.future.slice(1) },
  };
}

// Characters after which typing begins a new undo step. The Urdu full stop is not one.
const wordBoundary = /[\s.,،؛؟!?:]$/u;

export function endsAtWordBoundary(text: string): boolean {
  return text === "" || wordBoundary.test(text);
}

/**
 * The old text up to the end of the part a change replaced: all of it for typing at the end,
 * only what comes before the caret for typing in a table cell or above the last line.
 */
export function textUpToChange(oldText: string, newText: string): string {
  const shorter = Math.min(oldText.length, newText.length);
  let prefix = 0;
  while (prefix < shorter && oldText[prefix] === newText[prefix]) prefix++;
  let suffix = 0;
  while (suffix < shorter - prefix && oldText[oldText.length - 1 - suffix] === newText[newText.length - 1 - suffix]) suffix++;
  return oldText.slice(0, oldText.length - suffix);
}
