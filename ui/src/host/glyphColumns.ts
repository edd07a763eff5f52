// layout_text can write each line's glyphs as one object of arrays, a field an array, instead
// of an array of objects: a long answer then crosses to the page in half the text. These turn
// such an answer back into the glyph objects the callers read, with the same keys in the same
// order and the same numbers (both forms write each number as the same text).

type Cell = number | string | null;

/** One line's glyphs written as columns, a field an array, in the glyph objects' key order. */
export interface GlyphColumns {
  glyph_id: number[];
  cluster: number[];
  pen_x: (number | null)[];
  pen_y: (number | null)[];
  x_offset: (number | null)[];
  y_offset: (number | null)[];
  /** Answers with a path on every glyph. */
  path?: string[];
  /** Answers with an outline table; null where the glyph draws nothing. */
  outline?: (number | null)[];
  /** Present when a stand-in font drew a glyph of the line; null for the line's own font. */
  font?: (number | null)[];
}

type GlyphRecord = Record<string, Cell>;

/** The glyph objects of one line written as columns. */
export function glyphRows(columns: GlyphColumns): GlyphRecord[] {
  const { glyph_id, cluster, pen_x, pen_y, x_offset, y_offset, path, outline, font } = columns;
  const rows: GlyphRecord[] = new Array(glyph_id.length);
  // Each object is written out whole, so the engine gives them all one shape.
  for (let g = 0; g < glyph_id.length; g++) {
    const row: GlyphRecord = path
      ? { glyph_id: glyph_id[g], cluster: cluster[g], pen_x: pen_x[g], pen_y: pen_y[g], x_offset: x_offset[g],
          y_offset: y_offset[g], path: path[g] }
      : { glyph_id: glyph_id[g], cluster: cluster[g], pen_x: pen_x[g], pen_y: pen_y[g], x_offset: x_offset[g],
          y_offset: y_offset[g] };
    if (outline && outline[g] !== null) row.outline = outline[g];
    if (font && font[g] !== null) row.font = font[g];
    rows[g] = row;
  }
  return rows;
}

/** Rewrites, in place, every line of a layout answer written with glyph columns. */
export function withGlyphRows<T extends { lines: { glyphs: unknown }[] }>(answer: T): T {
  for (const line of answer.lines) {
    if (!Array.isArray(line.glyphs)) line.glyphs = glyphRows(line.glyphs as GlyphColumns);
  }
  return answer;
}
