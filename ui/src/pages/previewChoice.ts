// In print preview a plain text frame is drawn from the host's outlines, as the vector PDF draws
// it; what the outlines cannot show stays in the read-only editor.
import type { Frame } from "../documents/model";
import { hasRichFormatting } from "../editor/richFormatting";
import { findFont } from "../fonts";
import { isDesktop } from "../hostCalls";

export function showsVectorPreview(frame: Frame): boolean {
  if (!isDesktop() || hasRichFormatting(frame.html)) return false;
  const font = findFont(frame.fontKey);
  const stretchedByCompanion = frame.align === "justify" && !!(font?.kashida || font?.kashidaWordsKey);
  return !stretchedByCompanion;
}
