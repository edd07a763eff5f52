// Each distinct glyph of an export is written once, as a form object holding its outline, and
// placed wherever it occurs: a Nastaliq page repeats a few hundred glyphs over a thousand times.
import type { jsPDF } from "jspdf";
import type { TabledLayoutGlyph } from "../../hostCalls";
import { pathOperators } from "./pathData";
import { endFormObjectNamed, writeContent } from "./pdfInternals";
import { pdfNumber, ptPerPx } from "./units";

/** How far an outline may reach from its glyph's origin, in ems, before the form clips it. */
const reachInEms = 8;

/** The forms of a document by glyph, each with the name its placements draw it by. */
const formsByPdf = new WeakMap<jsPDF, Map<string, string>>();

function formKey(fontKey: string, fontSize: number, glyph: TabledLayoutGlyph): string {
  return `${fontKey}|${glyph.font ?? 0}|${fontSize}|${glyph.glyph_id}`;
}

/** The glyph's origin in frame pixels: its outline is the font's, moved there. */
function origin(glyph: TabledLayoutGlyph): [number, number] {
  return [glyph.pen_x, glyph.pen_y - glyph.y_offset];
}

/**
 * The outline is path text at the origin in pixels, y growing downwards; the form's y runs
 * upwards. Answers the form's name.
 */
function defineForm(pdf: jsPDF, key: string, outline: string, fontSize: number): string {
  const reach = fontSize * reachInEms;
  const identity = pdf.Matrix(1, 0, 0, 1, 0, 0);
  pdf.beginFormObject(-reach, -reach, 2 * reach, 2 * reach, identity);
  writeContent(pdf, pathOperators(outline, { a: 1, e: 0, d: -1, f: 0 }) + "f");
  return endFormObjectNamed(pdf, key);
}

/** Every placement scales the form from pixels to points; only the translation changes. */
const placementScale = `${pdfNumber(ptPerPx)} 0 0 ${pdfNumber(ptPerPx)} `;

/**
 * The operators that paint a form with its origin at (x, y) points, as the library's own form
 * drawing writes them line by line. Written here, a run's placements go to the page at once and
 * their numbers skip the library's sixteen-digit number text, where a page's thousand
 * placements spent most of their time.
 */
function placement(name: string, x: number, y: number): string {
  return `q\n${placementScale}${pdfNumber(x)} ${pdfNumber(y)} cm\n/${name} Do\nQ`;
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
  if (!forms) formsByPdf.set(pdf, (forms = new Map()));
  const placements: string[] = [];
  for (const glyph of glyphs) {
    const outline = glyph.outline === undefined ? "" : outlines[glyph.outline];
    if (!outline) continue;
    const key = formKey(frame.fontKey, frame.fontSize, glyph);
    let name = forms.get(key);
    if (name === undefined) {
      name = defineForm(pdf, key, outline, frame.fontSize);
      forms.set(key, name);
    }
    const [gx, gy] = origin(glyph);
    placements.push(placement(name, (frame.x + gx) * ptPerPx, pageHeight - (frame.y + gy) * ptPerPx));
  }
  if (placements.length) writeContent(pdf, placements.join("\n"));
}
