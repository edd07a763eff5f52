// Which fonts the open document names that are not installed, and how the banner says so.
import type { Page } from "../documents/model";
import { isTextFrame } from "../documents/model";
import { joinWithAnd } from "../joinWithAnd";
import { fallbackFontKey, findFont, fontLabel } from "./catalogue";

/** Every distinct font key of a text frame that the catalogue does not know, in code-unit order. */
export function missingFontKeys(pages: readonly Page[]): string[] {
  const keys = new Set<string>();
  for (const page of pages) {
    for (const frame of page.frames) {
      if (isTextFrame(frame) && frame.fontKey && !findFont(frame.fontKey)) keys.add(frame.fontKey);
    }
  }
  return [...keys].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
}

/** The document and its missing fonts: the banner stays hidden while this stays the same. */
export function missingFontsSignature(document: { filePath: string | null; fileName: string }, keys: readonly string[]): string {
  return `${document.filePath || document.fileName || ""}|${keys.join("|")}`;
}

export function missingFontsText(keys: readonly string[]): string {
  const fallback = fontLabel(fallbackFontKey);
  const labels = keys.map(fontLabel);
  if (labels.length === 1) return `This document uses ${labels[0]}, which isn't installed. Showing ${fallback} instead.`;
  return `This document uses ${joinWithAnd(labels)}, which aren't installed. Showing ${fallback} instead.`;
}
