// Host layout of one text frame for the vector writers.
import type { Frame } from "../../documents/model";
import { loadFontBytes } from "../../fonts/loading";
import { layoutText, type LayoutResult, type OutlineForm, type TabledLayoutResult } from "../../hostCalls";
import { screenLineBreaks } from "./screenLineBreaks";
import { vectorLayoutArgs } from "./vectorLayout";

/** A text frame whose font or layout failed: the vector output would be missing its text. */
export class FrameLayoutError extends Error {
  constructor(
    readonly frame: Pick<Frame, "id">,
    readonly reason: string,
  ) {
    super(`The text of frame “${frame.id}” could not be laid out: ${reason}`);
    this.name = "FrameLayoutError";
  }
}

/**
 * None for a frame without text; rejects with a FrameLayoutError when the font or the layout fails.
 * The lines are those the editor shows where it can be measured, else the host's own.
 * With `outlines` "table" the answer carries each distinct outline once (for writers that draw a
 * glyph once and place it wherever it occurs).
 */
export function layoutFrame(frame: Frame): Promise<LayoutResult | null>;
export function layoutFrame(frame: Frame, outlines: OutlineForm): Promise<TabledLayoutResult | null>;
export async function layoutFrame(frame: Frame, outlines?: OutlineForm): Promise<LayoutResult | TabledLayoutResult | null> {
  if (frame.text.trim() === "") return null;
  const args = vectorLayoutArgs(frame);
  try {
    const bytes = await loadFontBytes(frame.fontKey);
    const lineBreaks = await screenLineBreaks(frame);
    const options = lineBreaks ? { ...args.options, lineBreaks } : args.options;
    return outlines
      ? await layoutText(args.text, bytes, args.fontSize, args.frameWidth, args.align, options, outlines)
      : await layoutText(args.text, bytes, args.fontSize, args.frameWidth, args.align, options);
  } catch (error) {
    throw new FrameLayoutError(frame, error instanceof Error ? error.message : String(error));
  }
}
