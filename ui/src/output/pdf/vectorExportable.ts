// Whether the vector writer can draw a whole document; anything else goes to the picture writer.
import type { Page } from "../../documents/model";
import { hasRichFormatting } from "../../editor/richFormatting";

/** Markup the vector writer cannot draw: inline styles and tags that change the look of runs. */
export const vectorUnsafeMarkup =
  /<(b|strong|i|em|u|s|strike|sup|sub)\b|font-weight|font-style|text-decoration|text-align|background-color|font-size/i;

export function isVectorExportable(pages: readonly Page[]): boolean {
  return pages.every((page) => !page.pageNumber && page.frames.every(isVectorFrame));
}

function isVectorFrame(frame: Page["frames"][number]): boolean {
  if (frame.rotation) return false;
  if (frame.kind === "image" || frame.kind === "shape") return true;
  if (frame.bold || frame.italic || frame.underline || frame.letterSpacing) return false;
  const html = frame.html ?? "";
  return !hasRichFormatting(html) && !vectorUnsafeMarkup.test(html);
}
