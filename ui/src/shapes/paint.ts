// How a shape is painted: the fill, stroke and stroke width its frame's colours give.
import { isStrokeShape } from "./catalogue";

export interface ShapePaint {
  fill: string;
  stroke: string;
  strokeWidth: number;
}

/** A line without an outline of its own is still drawn: 3 px in its fill colour. */
const strokeShapeDefaultWidth = 3;

export function shapePaint(kind: string, fill: string, borderWidth: number, borderColor: string): ShapePaint {
  const width = Number.isFinite(borderWidth) ? borderWidth : 0;
  if (isStrokeShape(kind)) {
    return {
      fill: "none",
      stroke: width <= 0 ? fill : borderColor,
      strokeWidth: Math.max(1, width > 0 ? width : strokeShapeDefaultWidth),
    };
  }
  return { fill: fill === "transparent" ? "none" : fill, stroke: borderColor, strokeWidth: Math.max(0, width) };
}
