// Geometry of dragging frames: moves, resizes along the frame's own axes, and rotation.
import { minimumFrameSide, type Rectangle } from "../documents/model";

export type ResizeHandle = "nw" | "ne" | "sw" | "se" | "n" | "s" | "e" | "w";

export const resizeHandles: readonly ResizeHandle[] = ["nw", "ne", "sw", "se", "n", "s", "e", "w"];

/** Degrees into (−180, 180]. */
export function normalizeAngle(degrees: number): number {
  let angle = degrees % 360;
  if (angle > 180) angle -= 360;
  if (angle <= -180) angle += 360;
  return angle === 0 ? 0 : angle;
}

export function movedRectangle(start: Rectangle, dx: number, dy: number): Pick<Rectangle, "x" | "y"> {
  return { x: Math.round(start.x + dx), y: Math.round(start.y + dy) };
}

/** dx, dy in page pixels on screen; the frame turned by `rotation` degrees resizes along its own axes. */
export function resizedRectangle(start: Rectangle, handle: ResizeHandle, dx: number, dy: number, rotation = 0): Rectangle {
  const turn = (rotation * Math.PI) / 180;
  const along = dx * Math.cos(turn) + dy * Math.sin(turn);
  const across = -dx * Math.sin(turn) + dy * Math.cos(turn);
  let { x, y, width, height } = start;
  if (handle.includes("e")) width = Math.max(minimumFrameSide, start.width + along);
  if (handle.includes("s")) height = Math.max(minimumFrameSide, start.height + across);
  if (handle.includes("w")) {
    width = Math.max(minimumFrameSide, start.width - along);
    x = start.x + start.width - width;
  }
  if (handle.includes("n")) {
    height = Math.max(minimumFrameSide, start.height - across);
    y = start.y + start.height - height;
  }
  return { x: Math.round(x), y: Math.round(y), width: Math.round(width), height: Math.round(height) };
}

export function pointerAngle(centreX: number, centreY: number, x: number, y: number): number {
  return (Math.atan2(y - centreY, x - centreX) * 180) / Math.PI;
}

export function rotatedAngle(startRotation: number, startAngle: number, angle: number, snap: boolean): number {
  const raw = startRotation + (angle - startAngle);
  const stepped = snap ? Math.round(raw / 15) * 15 : Math.round(raw);
  return normalizeAngle(stepped);
}
