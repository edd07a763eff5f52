import { describe, expect, it } from "vitest";
import { glyphRows, withGlyphRows } from "./glyphColumns";

describe("glyph columns", () => {
  it("become the glyph objects, keys in the columns' order, optional keys left out where null", () => {
    const rows = glyphRows({
      glyph_id: [7, 3, 9],
      cluster: [0, 2, 5],
      pen_x: [10.5, 20, 31.25],
      pen_y: [40, 40, 40],
      x_offset: [0, -1.5, 0],
      y_offset: [0, 2, null],
      outline: [0, null, 1],
      font: [null, null, 2],
    });
    expect(JSON.stringify(rows)).toBe(JSON.stringify([
      { glyph_id: 7, cluster: 0, pen_x: 10.5, pen_y: 40, x_offset: 0, y_offset: 0, outline: 0 },
      { glyph_id: 3, cluster: 2, pen_x: 20, pen_y: 40, x_offset: -1.5, y_offset: 2 },
      { glyph_id: 9, cluster: 5, pen_x: 31.25, pen_y: 40, x_offset: 0, y_offset: null, outline: 1, font: 2 },
    ]));
    // Paths are kept as they are, the empty one of a space included.
    const placed = { cluster: [0, 1], pen_x: [0, 5], pen_y: [9, 9], x_offset: [0, 0], y_offset: [0, 0] };
    expect(glyphRows({ glyph_id: [1, 2], ...placed, path: ["M1.00 2.00Z", ""] })).toEqual([
      { glyph_id: 1, cluster: 0, pen_x: 0, pen_y: 9, x_offset: 0, y_offset: 0, path: "M1.00 2.00Z" },
      { glyph_id: 2, cluster: 1, pen_x: 5, pen_y: 9, x_offset: 0, y_offset: 0, path: "" },
    ]);
  });

  it("leave lines that already hold glyph objects, and empty lines, as they are", () => {
    const objects = [{ glyph_id: 1, cluster: 0, pen_x: 0, pen_y: 0, x_offset: 0, y_offset: 0, path: "" }];
    const answer = withGlyphRows({
      lines: [{ glyphs: objects, width: 1 }, { glyphs: { glyph_id: [], cluster: [], pen_x: [], pen_y: [], x_offset: [], y_offset: [] }, width: 0 }],
      used_height: 3,
    });
    expect(answer.lines[0].glyphs).toBe(objects);
    expect(answer.lines[1].glyphs).toEqual([]);
  });
});
