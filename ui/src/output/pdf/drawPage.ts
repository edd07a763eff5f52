// Draws the frames of one page, in stacking order, onto the current PDF page.
import type { jsPDF } from "jspdf";
import type { Frame, Page } from "../../documents/model";
import { creditMarkColor, creditMarkOutline, creditMarkPlacement } from "../creditMark";
import { parseColor, pdfColorOperands } from "./color";
import { layoutFrame } from "./layoutFrame";
import { drawGlyphRun } from "./glyphForms";
import { drawPathData } from "./pathData";
import { drawPicturePdf } from "./drawPicture";
import { drawShapePdf } from "./drawShape";
import { writeContent } from "./pdfInternals";
import { pdfNumber, ptPerPx } from "./units";

/** Adds to `missing` the characters of the page's text that no font could draw. */
export async function drawPagePdf(pdf: jsPDF, page: Page, missing: Set<string> = new Set()): Promise<void> {
  for (const frame of page.frames) {
    if (frame.kind === "image") await drawPicturePdf(pdf, frame);
    else if (frame.kind === "shape") drawShapePdf(pdf, frame);
    else {
      drawFrameBox(pdf, frame);
      for (const code of await drawTextFramePdf(pdf, frame)) missing.add(String.fromCodePoint(code));
    }
  }
}

function drawFrameBox(pdf: jsPDF, frame: Frame): void {
  const filled = !!frame.fill && frame.fill !== "transparent";
  const stroked = frame.borderWidth > 0;
  if (!filled && !stroked) return;
  const h = pdf.internal.pageSize.getHeight();
  const ops = ["q"];
  if (filled) ops.push(`${pdfColorOperands(parseColor(frame.fill))} rg`);
  if (stroked) ops.push(`${pdfColorOperands(parseColor(frame.borderColor))} RG`, `${pdfNumber(frame.borderWidth * ptPerPx)} w`);
  const [x, y, w, hh] = [frame.x, frame.y + frame.height, frame.width, frame.height].map((v) => v * ptPerPx);
  ops.push(`${pdfNumber(x)} ${pdfNumber(h - y)} ${pdfNumber(w)} ${pdfNumber(hh)} re`, filled && stroked ? "B" : filled ? "f" : "S", "Q");
  writeContent(pdf, ops.join("\n"));
}

/** Answers the code points that no font has, which the drawing leaves out. */
export async function drawTextFramePdf(pdf: jsPDF, frame: Frame): Promise<readonly number[]> {
  const layout = await layoutFrame(frame, "table");
  if (!layout) return [];
  const pageHeight = pdf.internal.pageSize.getHeight();
  writeContent(pdf, `q\n${pdfColorOperands(parseColor(frame.color))} rg`);
  for (const line of layout.lines) drawGlyphRun(pdf, line.glyphs, layout.outlines, frame, pageHeight);
  writeContent(pdf, "Q");
  return layout.missing ?? [];
}

export function drawCreditMarkPdf(pdf: jsPDF, pageWidth: number, pageHeight: number, hasPageNumbers: boolean): void {
  const place = creditMarkPlacement(pageWidth, pageHeight, hasPageNumbers);
  const originX = place.x * ptPerPx;
  const originY = place.originY * ptPerPx;
  writeContent(pdf, `q\n${pdfColorOperands(parseColor(creditMarkColor))} rg`);
  drawPathData(pdf, creditMarkOutline.glyphs, originX, originY);
  writeContent(pdf, "f");
  const { cx, cy, r } = creditMarkOutline.dot;
  drawPathData(pdf, circlePath(cx, cy, r), originX, originY);
  writeContent(pdf, "f\nQ");
}

/** A circle as four cubic arcs, in the same pixel space as the outlines. */
function circlePath(cx: number, cy: number, r: number): string {
  const k = r * 0.5522847498;
  return (
    `M${cx + r} ${cy}C${cx + r} ${cy + k} ${cx + k} ${cy + r} ${cx} ${cy + r}` +
    `C${cx - k} ${cy + r} ${cx - r} ${cy + k} ${cx - r} ${cy}` +
    `C${cx - r} ${cy - k} ${cx - k} ${cy - r} ${cx} ${cy - r}` +
    `C${cx + k} ${cy - r} ${cx + r} ${cy - k} ${cx + r} ${cy}Z`
  );
}
