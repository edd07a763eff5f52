// The CSS of a frame's text, shared by the editor on screen and page pictures.
import type { CSSProperties } from "react";
import type { Frame } from "../documents/model";
import { fontFamilyStack } from "../fonts";

export function frameTextStyle(frame: Frame): CSSProperties {
  return {
    textAlign: frame.align,
    fontSize: frame.fontSize,
    fontFamily: fontFamilyStack(frame.fontKey),
    fontWeight: frame.bold ? 700 : 400,
    fontStyle: frame.italic ? "italic" : "normal",
    textDecoration: frame.underline ? "underline" : "none",
    color: frame.color,
    lineHeight: frame.lineHeight,
    letterSpacing: frame.letterSpacing ? `${frame.letterSpacing}px` : undefined,
    // the same shift the vector PDF uses, so lines sit at the same height on screen and on paper
    marginTop: -Math.round(0.32 * frame.fontSize),
    paddingTop: 6,
  };
}

/** The border round a frame on the page, inside its box: main frames and shapes draw none. */
export function frameBorder(frame: Frame): string | undefined {
  const bordered = !frame.isPageFrame && frame.kind !== "shape" && frame.borderWidth > 0;
  return bordered ? `${frame.borderWidth}px solid ${frame.borderColor}` : undefined;
}

/** An English frame set right to left is typed as Urdu. */
export function frameLangAttr(frame: Pick<Frame, "lang" | "dir">): string {
  return frame.lang === "en" && frame.dir === "rtl" ? "ur" : frame.lang;
}
