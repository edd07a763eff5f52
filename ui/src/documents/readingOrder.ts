// The order in which a reader meets the text frames: page by page, the main frame first,
// then the other text boxes from top to bottom and, on one height, from right to left.
import { htmlToPlainText } from "../typesetting/poetry/plainText";
import { isTextFrame, textToHtml, type Frame, type Page } from "./model";
import { sanitizeFrameHtml } from "./sanitize";

export function textFramesInReadingOrder(pages: readonly Page[]): Frame[] {
  return pages.flatMap((page) =>
    page.frames.filter(isTextFrame).sort((a, b) => {
      if (a.isPageFrame !== b.isPageFrame) return a.isPageFrame ? -1 : 1;
      return a.y - b.y || b.x - a.x;
    }),
  );
}

/** A frame's text, one line per paragraph (poem rows flattened), without trailing line ends. */
export function frameReadingText(frame: Frame): string {
  return (frame.html ? htmlToPlainText(sanitizeFrameHtml(frame.html)) : frame.text).replace(/\n+$/, "");
}

/** All the text of the document in reading order: plain, frames apart by a blank line, and as markup. */
export function readingOrderText(pages: readonly Page[]): { text: string; html: string } {
  const texts: string[] = [];
  const parts: string[] = [];
  for (const frame of textFramesInReadingOrder(pages)) {
    const text = frameReadingText(frame);
    if (text.trim() === "") continue;
    texts.push(text);
    const markup = frame.html ? sanitizeFrameHtml(frame.html) : textToHtml(frame.text);
    parts.push(`<div dir="${frame.dir === "ltr" ? "ltr" : "rtl"}">${markup}</div>`);
  }
  return { text: texts.join("\n\n"), html: parts.join("<div><br></div>") };
}
