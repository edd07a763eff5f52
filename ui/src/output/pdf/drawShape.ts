// Shape frames need the shape catalogue's paint and outline; until it is part of the build a shape
// cannot be drawn, and the export says so instead of leaving the shape out.
import type { Frame } from "../../documents/model";

export class ShapeDrawError extends Error {
  constructor(frame: Pick<Frame, "id">) {
    super(`The shape of frame “${frame.id}” can't be drawn by the vector writer yet`);
    this.name = "ShapeDrawError";
  }
}

export function drawShapePdf(_pdf: unknown, frame: Frame): void {
  throw new ShapeDrawError(frame);
}
