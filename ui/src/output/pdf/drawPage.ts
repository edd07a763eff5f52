// Draws the frames of one page, in stacking order, onto the current PDF page.
import type { jsPDF } from "jspdf";
import type { Frame, Page } from "../../documents/model";
import { creditMarkColor, creditMarkOutline, creditMarkPlacement } from "../creditMark";
import { parseColor, pdfColorOperands } from "./color";
import { frameLayout, type FrameLayout } from "./layoutFrame";
import { drawGlyphRun } from "./glyphForms";
import { drawPathData } from "./pathData";
import { drawPicturePdf } from "./drawPicture";
import { drawShapePdf } from "./drawShape";
import { writeContent } from "./pdfInternals";
import type { TabledLayoutResult } from "../../hostCalls";
import { pdfNumber, ptPerPx } from "./units";
import { timed, timedAsync } from "./exportSplit";

/** The host layouts of a page's text frames by frame id, each on its way once asked for. */
export type PageLayouts = ReadonlyMap<string, Promise<FrameLayout | null>>;

/**
 * Asks for the layouts of the page's text frames. The writer asks for the next page's before it
 * writes this one, so the host lays out while the page writes; a failure shows when its frame
 * is drawn.
 */
export function layOutPage(page: Page): PageLayouts {
  const layouts = new Map<string, Promise<FrameLayout | null>>();
  for (const frame of page.frames) {
    if (frame.kind === "image" || frame.kind === "shape") continue;
    const layout = frameLayout(frame, "table");
    layout.catch(() => undefined);
    layouts.set(frame.id, layout);
  }
  return layouts;
}

/**
 * Adds to `missing` the characters of the page's text that no font could draw. Answers the
 * layouts of the text frames it drew, by frame id.
 */
export async function drawPagePdf(
  pdf: jsPDF,
  page: Page,
  missing: Set<string> = new Set(),
  layouts: PageLayouts = layOutPage(page),
): Promise<Map<string, FrameLayout>> {
  const drawn = new Map<string, FrameLayout>();
  for (const frame of page.frames) {
    if (frame.kind === "image") await drawPicturePdf(pdf, frame);
    else if (frame.kind === "shape") drawShapePdf(pdf, frame);
    else {
      drawFrameBox(pdf, frame);
      const laidOut = await timedAsync("waiting for layouts", layouts.get(frame.id));
      if (!laidOut) continue;
      drawn.set(frame.id, laidOut);
      const missed = timed("drawing", () => drawTextFramePdf(pdf, frame, laidOut.layout));
      for (const code of missed) missing.add(String.fromCodePoint(code));
    }
  }
  return drawn;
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
export function drawTextFramePdf(pdf: jsPDF, frame: Frame, layout: TabledLayoutResult): readonly number[] {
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
