// Immutable edits of a page array: only the records on the path to a change are new, so
// undo snapshots keep sharing everything else.
import type { Frame, Page } from "./model";

export interface FrameLocation {
  page: Page;
  frame: Frame;
}

export function findPage(pages: readonly Page[], pageId: string): Page | undefined {
  return pages.find((page) => page.id === pageId);
}

export function findFrame(pages: readonly Page[], pageId: string, frameId: string): Frame | undefined {
  return findPage(pages, pageId)?.frames.find((frame) => frame.id === frameId);
}

/** The first frame with the id on any page, searched in page order. */
export function locateFrame(pages: readonly Page[], frameId: string | null): FrameLocation | null {
  if (frameId === null) return null;
  for (const page of pages) {
    const frame = page.frames.find((candidate) => candidate.id === frameId);
    if (frame) return { page, frame };
  }
  return null;
}

export function replacePage(pages: Page[], pageId: string, change: (page: Page) => Page): Page[] {
  const index = pages.findIndex((page) => page.id === pageId);
  if (index < 0) return pages;
  const next = pages.slice();
  next[index] = change(pages[index]);
  return next;
}

export function replaceFrame(pages: Page[], pageId: string, frameId: string, change: (frame: Frame) => Frame): Page[] {
  const page = findPage(pages, pageId);
  const index = page ? page.frames.findIndex((frame) => frame.id === frameId) : -1;
  if (!page || index < 0) return pages;
  const frames = page.frames.slice();
  frames[index] = change(page.frames[index]);
  return replacePage(pages, pageId, () => ({ ...page, frames }));
}
