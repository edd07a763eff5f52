// Each distinct glyph of an export is written once, as a form object holding its outline, and
// placed wherever it occurs: a Nastaliq page repeats a few hundred glyphs over a thousand times.
import type { jsPDF, Matrix } from "jspdf";
import type { TabledLayoutGlyph } from "../../hostCalls";
import { pathOperators } from "./pathData";
import { pdfNumber, ptPerPx } from "./units";

/** How far an outline may reach from its glyph's origin, in ems, before the form clips it. */
const reachInEms = 8;

const formsByPdf = new WeakMap<jsPDF, Set<string>>();

function formKey(fontKey: string, fontSize: number, glyph: TabledLayoutGlyph): string {
  return `${fontKey}|${glyph.font ?? 0}|${fontSize}|${glyph.glyph_id}`;
}

/** The glyph's origin in frame pixels: its outline is the font's, moved there. */
function origin(glyph: TabledLayoutGlyph): [number, number] {
  return [glyph.pen_x, glyph.pen_y - glyph.y_offset];
}

/** The outline is path text at the origin in pixels, y growing downwards; the form's y runs upwards. */
function defineForm(pdf: jsPDF, key: string, outline: string, fontSize: number): void {
  const reach = fontSize * reachInEms;
  const identity = pdf.Matrix(1, 0, 0, 1, 0, 0);
  pdf.beginFormObject(-reach, -reach, 2 * reach, 2 * reach, identity);
  const writer = pdf.internal as unknown as { write(content: string): void };
  writer.write(pathOperators(outline, { a: 1, e: 0, d: -1, f: 0 }) + "f");
  pdf.endFormObject(key);
}

/** Every placement scales the form from pixels to points; only the translation changes. */
const placementScale = `${pdfNumber(ptPerPx)} 0 0 ${pdfNumber(ptPerPx)} `;

/**
 * The `cm` operands that put a form's origin at (x, y) points. jsPDF would write them through its
 * sixteen-digit number text, which a page's thousand placements spend most of their time in.
 */
function placement(x: number, y: number): Matrix {
  const operands = placementScale + pdfNumber(x) + " " + pdfNumber(y);
  return { toString: () => operands } as unknown as Matrix;
}

/**
 * Paints the glyphs of one frame, whose corner is at (x, y) page pixels, in the current fill
 * colour; `outlines` is the layout's table of distinct outlines that the glyphs refer to.
 */
export function drawGlyphRun(
  pdf: jsPDF,
  glyphs: readonly TabledLayoutGlyph[],
  outlines: readonly string[],
  frame: { x: number; y: number; fontKey: string; fontSize: number },
  pageHeight: number,
): void {
  let forms = formsByPdf.get(pdf);
  if (!forms) formsByPdf.set(pdf, (forms = new Set()));
  for (const glyph of glyphs) {
    const outline = glyph.outline === undefined ? "" : outlines[glyph.outline];
    if (!outline) continue;
    const key = formKey(frame.fontKey, frame.fontSize, glyph);
    if (!forms.has(key)) {
      defineForm(pdf, key, outline, frame.fontSize);
      forms.add(key);
    }
    const [gx, gy] = origin(glyph);
    pdf.doFormObject(key, placement((frame.x + gx) * ptPerPx, pageHeight - (frame.y + gy) * ptPerPx));
  }
}
