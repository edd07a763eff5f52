// Host layout of one text frame for the vector writers.
import type { Frame } from "../../documents/model";
import { loadFontBytes } from "../../fonts/loading";
import { layoutText, type LayoutResult, type OutlineForm, type TabledLayoutResult } from "../../hostCalls";
import { screenLineBreaks } from "./screenLineBreaks";
import { vectorLayoutArgs } from "./vectorLayout";
import { timedAsync } from "./exportSplit";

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

/** A frame's layout with the line starts it was asked for (null: the host broke the lines itself). */
export interface FrameLayout<T extends LayoutResult | TabledLayoutResult = TabledLayoutResult> {
  layout: T;
  lineBreaks: readonly number[] | null;
}

/**
 * None for a frame without text; rejects with a FrameLayoutError when the font or the layout fails.
 * The lines are those the editor shows where it can be measured, else the host's own.
 * With `outlines` "table" the answer carries each distinct outline once (for writers that draw a
 * glyph once and place it wherever it occurs).
 */
export function frameLayout(frame: Frame): Promise<FrameLayout<LayoutResult> | null>;
export function frameLayout(frame: Frame, outlines: OutlineForm): Promise<FrameLayout | null>;
export async function frameLayout(frame: Frame, outlines?: OutlineForm): Promise<FrameLayout<LayoutResult | TabledLayoutResult> | null> {
  if (frame.text.trim() === "") return null;
  const args = vectorLayoutArgs(frame);
  try {
    const bytes = await loadFontBytes(frame.fontKey);
    const lineBreaks = await screenLineBreaks(frame);
    const options = lineBreaks ? { ...args.options, lineBreaks } : args.options;
    const layout: LayoutResult | TabledLayoutResult = await timedAsync(
      "layout calls",
      outlines
        ? layoutText(args.text, bytes, args.fontSize, args.frameWidth, args.align, options, outlines)
        : layoutText(args.text, bytes, args.fontSize, args.frameWidth, args.align, options),
    );
    return { layout, lineBreaks };
  } catch (error) {
    throw new FrameLayoutError(frame, error instanceof Error ? error.message : String(error));
  }
}

/** The layout alone, for writers that draw the host's lines without the page's words. */
export async function layoutFrame(frame: Frame): Promise<LayoutResult | null> {
  return (await frameLayout(frame))?.layout ?? null;
}
