// What each object-bar control writes into the selected frame, with the rules that keep a shape
// visible when its fill or outline changes.
import { defaultBorderColor, type Frame, type Page, type ShapeKind } from "../documents/model";
import { boundFrameNumber } from "../documents/normalize";
import { normalizeAngle } from "../editor/frameFormat";
import { isStrokeShape } from "../shapes/catalogue";
import { shapePaint } from "../shapes/paint";

/** The outline colour a shape falls back to when it has nothing else to show. */
export const fallbackOutlineColor = "#87633e";
export const smallestObjectSide = 40;
export const largestOutline = 20;
export const duplicateOffset = 20;

const isShape = (frame: Frame) => frame.kind === "shape";
const strokeShape = (frame: Frame) => isShape(frame) && isStrokeShape(frame.shape ?? "rect");
const visibleFill = (fill: string | undefined) => (fill && fill !== "transparent" ? fill : fallbackOutlineColor);

/** A number field's text as a number; anything else counts as 0. */
export function fieldNumber(text: string): number {
  const value = Number(text.trim() === "" ? NaN : text);
  return Number.isFinite(value) ? value : 0;
}

/** The stroke a shape is drawn with (a stroke shape always has one). */
export function drawnStroke(frame: Frame): { color: string; width: number } {
  const paint = shapePaint(frame.shape ?? "rect", frame.fill, frame.borderWidth, frame.borderColor);
  const color = paint.stroke && paint.stroke !== "transparent" && paint.stroke !== "none" ? paint.stroke : fallbackOutlineColor;
  return { color, width: paint.strokeWidth > 0 ? paint.strokeWidth : 3 };
}

export function shapeKindChange(frame: Frame, kind: ShapeKind): Partial<Frame> {
  if (isStrokeShape(kind) && !(frame.borderWidth > 0)) {
    return { shape: kind, borderWidth: 3, borderColor: visibleFill(frame.fill) };
  }
  return { shape: kind };
}

export function fillChange(frame: Frame, fill: string): Partial<Frame> {
  if (fill === "transparent" && isShape(frame) && !(frame.borderWidth > 0)) {
    return { fill, borderWidth: 2, borderColor: visibleFill(frame.fill) };
  }
  return { fill };
}

export function outlineColorChange(frame: Frame, color: string): Partial<Frame> {
  const borderWidth = strokeShape(frame) ? drawnStroke(frame).width : Math.max(1, frame.borderWidth || 0);
  return { borderColor: color, borderWidth };
}

export function outlineWidthChange(frame: Frame, text: string): Partial<Frame> {
  const stroke = strokeShape(frame);
  const borderWidth = Math.min(largestOutline, Math.max(stroke ? 1 : 0, fieldNumber(text)));
  if (stroke && !(frame.borderWidth > 0)) return { borderWidth, borderColor: drawnStroke(frame).color };
  return { borderWidth };
}

export type GeometryField = "x" | "y" | "width" | "height";

/** A typed position or size as the frame stores it, within the bounds a loaded file keeps. */
export function geometryChange(field: GeometryField, text: string): Partial<Frame> {
  const value = fieldNumber(text);
  const sized = field === "width" || field === "height" ? Math.max(smallestObjectSide, value) : value;
  return { [field]: boundFrameNumber(field, sized, 0) };
}

export function rotationChange(text: string): Partial<Frame> {
  return { rotation: normalizeAngle(Math.round(fieldNumber(text))) };
}

/** All of the frame but its id, 20 px to the right and down, kept on the page. */
export function duplicateOf(frame: Frame, page: Pick<Page, "width" | "height">): Omit<Frame, "id"> {
  const { id: _id, ...copy } = frame;
  return {
    ...copy,
    x: Math.min(frame.x + duplicateOffset, Math.max(0, page.width - frame.width)),
    y: Math.min(frame.y + duplicateOffset, Math.max(0, page.height - frame.height)),
  };
}

/** What the outline colour button shows. */
export function outlineShown(frame: Frame): string {
  return strokeShape(frame) ? drawnStroke(frame).color : frame.borderColor || defaultBorderColor;
}

/** What the outline width field shows. */
export function outlineWidthShown(frame: Frame): number {
  return strokeShape(frame) ? drawnStroke(frame).width : frame.borderWidth;
}

export { strokeShape as isStrokeShapeFrame };
