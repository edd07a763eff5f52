// Documents the vector writer cannot draw are handed to the picture PDF writer, which is not part
// of this build yet: until it is, such documents are refused with a plain reason.
export const pictureWriterNeededMessage =
  "This document uses formatting the vector writer can't draw (bold/italic/underline, colours or highlights inside the text, per-paragraph alignment, lists, tables, rotation or page numbers), so it needs the picture PDF writer, which this version of Varqel does not have yet.";

export async function exportRasterPdf(_options: { embedFonts: boolean }): Promise<string> {
  throw new Error(pictureWriterNeededMessage);
}
