// The one place that turns a text frame into host layout arguments, so that the vector preview
// and the vector PDF lay out the same text identically.
import type { Frame } from "../../documents/model";
import type { LayoutOptions, TextAlign } from "../../hostCalls";

/**
 * Inner margin on the left and right, in pixels: none, as in the editor on screen, so that the PDF
 * breaks lines in the same width and a full frame's last line stays inside it.
 */
export const vectorSidePad = 0;
/** With the shift below, the top of the first line box: the editor's padding and shift on the page. */
export const vectorTopPad = 6;
export const defaultVectorLineHeight = 1.7;

/** round(0.32 × font size), half up. */
export function vectorTopShift(fontSize: number): number {
  return Math.floor(0.32 * fontSize + 0.5);
}

export type VectorTextSource = Pick<Frame, "text" | "fontSize" | "width" | "align"> & { lineHeight?: number };

export interface VectorLayoutArgs {
  text: string;
  fontSize: number;
  frameWidth: number;
  align: TextAlign;
  options: Required<Omit<LayoutOptions, "lineBreaks">>;
}

export function vectorLayoutArgs(frame: VectorTextSource): VectorLayoutArgs {
  const lineHeight = frame.lineHeight && frame.lineHeight > 0 ? frame.lineHeight : defaultVectorLineHeight;
  return {
    text: frame.text,
    fontSize: frame.fontSize,
    frameWidth: frame.width,
    align: frame.align ?? "right",
    options: { lineHeight, pad: vectorSidePad, top: vectorTopPad - vectorTopShift(frame.fontSize) },
  };
}
