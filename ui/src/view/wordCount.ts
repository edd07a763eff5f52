// Words in the whole document: white-space separated pieces of every frame's text.
import type { Frame, Page } from "../documents/model";

// Frames are never changed in place, so a count stays right for as long as its frame lives;
// typing then recounts only the frame being typed in.
const counted = new WeakMap<Frame, number>();

function frameWords(frame: Frame): number {
  let count = counted.get(frame);
  if (count === undefined) {
    const text = (frame.text ?? "").trim();
    count = text ? text.split(/\s+/).length : 0;
    counted.set(frame, count);
  }
  return count;
}

export function countWords(pages: readonly Page[]): number {
  let count = 0;
  for (const page of pages) for (const frame of page.frames) count += frameWords(frame);
  return count;
}
