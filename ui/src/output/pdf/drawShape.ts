// A shape frame in the vector PDF: the same path and paint as on the screen, filled and stroked.
import type { jsPDF } from "jspdf";
import type { Frame } from "../../documents/model";
import { shapePaint } from "../../shapes/paint";
import { shapePath } from "../../shapes/path";
import { parseColor, pdfColorOperands } from "./color";
import { drawPathData } from "./pathData";
import { writeContent } from "./pdfInternals";
import { pdfNumber, ptPerPx } from "./units";

const invisible = (colour: string) => colour === "none" || colour === "transparent";

export function drawShapePdf(pdf: jsPDF, frame: Frame): void {
  const kind = frame.shape ?? "rect";
  const paint = shapePaint(kind, frame.fill, frame.borderWidth, frame.borderColor);
  const filled = paint.fill !== "none";
  const stroked = paint.strokeWidth > 0 && !invisible(paint.stroke);
  const path = shapePath(kind, frame.width, frame.height, paint.strokeWidth);
  if ((!filled && !stroked) || !path) return;
  const setup = ["q"];
  if (filled) setup.push(`${pdfColorOperands(parseColor(paint.fill))} rg`);
  if (stroked) setup.push(`${pdfColorOperands(parseColor(paint.stroke))} RG`, `${pdfNumber(paint.strokeWidth * ptPerPx)} w`, "1 J", "1 j");
  writeContent(pdf, setup.join("\n"));
  drawPathData(pdf, path, frame.x * ptPerPx, frame.y * ptPerPx);
  writeContent(pdf, `${filled && stroked ? "B" : filled ? "f" : "S"}\nQ`);
}
