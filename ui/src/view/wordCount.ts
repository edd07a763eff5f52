// Words in the whole document: white-space separated pieces of every frame's text.
import type { Page } from "../documents/model";

export function countWords(pages: readonly Page[]): number {
  let count = 0;
  for (const page of pages) {
    for (const frame of page.frames) {
      const text = (frame.text ?? "").trim();
      if (text) count += text.split(/\s+/).length;
    }
  }
  return count;
}
