// The shapes of the host's text layout answers: glyphs with their outlines, every outline on its
// glyph, once in a table, or held in the host.
export interface LayoutGlyph {
  glyph_id: number;
  cluster: number;
  pen_x: number;
  pen_y: number;
  x_offset: number;
  y_offset: number;
  path: string;
  /** Present when a stand-in font drew the glyph (the frame's font lacks its character): which one. */
  font?: number;
}

export interface LayoutLine {
  glyphs: LayoutGlyph[];
  width: number;
  baseline_y: number;
}

export interface LayoutResult {
  lines: LayoutLine[];
  used_height: number;
  rtl: boolean;
  /** Code points of visible characters that no font has; they are left out of the drawing. */
  missing?: number[];
}

/** A glyph of an answer that carries each distinct outline once: `outline` is its place in the table. */
export type TabledLayoutGlyph = Omit<LayoutGlyph, "path"> & {
  /** Absent for a glyph that draws nothing (a space, a character no font has). */
  outline?: number;
};

export interface TabledLayoutResult extends Omit<LayoutResult, "lines"> {
  lines: (Omit<LayoutLine, "glyphs"> & { glyphs: TabledLayoutGlyph[] })[];
  /** Each distinct outline once, as path text at the origin (0, 0) in pixels, y growing downwards. */
  outlines: string[];
}

/** A glyph of an answer whose outlines stay in the host. */
export type HeldLayoutGlyph = Omit<LayoutGlyph, "path">;

export interface HeldLayoutResult extends Omit<LayoutResult, "lines"> {
  lines: (Omit<LayoutLine, "glyphs"> & { glyphs: HeldLayoutGlyph[] })[];
  /** The name under which the host holds the paths of all glyphs, joined by single spaces,
   *  until the page's next answer to an automation call takes them (see `HeldTextAnswer`). */
  held_outlines: string;
}

/** How the answer carries outlines: absent, a path on every glyph; "table", each distinct one once. */
export type OutlineForm = "table";
