// Changes to the selected frame as a whole: its font size, rotation and other fields.
import type { Frame } from "../documents/model";
import { useDocumentStore } from "../documents/store";
import { setPrefs } from "../prefs";

export const fontSizePresets: readonly number[] = [
  8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 30, 32, 36, 40, 48, 54, 60, 66, 72, 80, 88, 96, 108, 120, 144, 160, 180, 200,
  240, 288, 300, 360, 400,
];
export const smallestFontSize = 8;
export const largestFontSize = 400;

export function clampFontSize(size: number): number {
  return Math.round(Math.min(largestFontSize, Math.max(smallestFontSize, size)) * 10) / 10;
}

/** The angle in (−180, 180] that turns the same way as `degrees`. */
export function normalizeAngle(degrees: number): number {
  let angle = degrees % 360;
  if (angle > 180) angle -= 360;
  if (angle <= -180) angle += 360;
  return angle === 0 ? 0 : angle;
}

/** The preset after (+1) or before (−1) `size`, or the end of the scale when there is none. */
export function steppedFontSize(size: number, step: 1 | -1): number {
  if (step > 0) return fontSizePresets.find((preset) => preset > size) ?? largestFontSize;
  return [...fontSizePresets].reverse().find((preset) => preset < size) ?? smallestFontSize;
}

function selectedLocation() {
  return useDocumentStore.getState().getSelectedFrame();
}

/** Changes the selected frame; returns whether there was one for `accepts`. */
function updateSelected(patch: Partial<Frame>, accepts: (frame: Frame) => boolean): boolean {
  const located = selectedLocation();
  if (!located || !accepts(located.frame)) return false;
  useDocumentStore.getState().updateFrame(located.page.id, located.frame.id, patch);
  return true;
}

const isText = (frame: Frame) => (frame.kind ?? "text") === "text";

export function updateSelectedTextFrame(patch: Partial<Frame>): boolean {
  return updateSelected(patch, isText);
}

export function setFontSize(size: number): void {
  if (!Number.isFinite(size)) return;
  const fontSize = clampFontSize(size);
  if (updateSelectedTextFrame({ fontSize })) setPrefs({ fontSize });
}

export function stepFontSize(step: 1 | -1): void {
  const frame = selectedLocation()?.frame;
  if (frame && isText(frame)) setFontSize(steppedFontSize(frame.fontSize, step));
}

/** Turns the selected picture, shape or text box by `delta` degrees, or stands it upright. */
export function rotateSelectedFrame(delta?: number): void {
  const frame = selectedLocation()?.frame;
  if (!frame) return;
  const rotation = delta === undefined ? 0 : normalizeAngle((frame.rotation ?? 0) + delta);
  updateSelected({ rotation }, (candidate) => !candidate.isPageFrame);
}

/** Bold, italic or underline for the whole selected frame. */
export function toggleFrameStyle(field: "bold" | "italic" | "underline"): void {
  const frame = selectedLocation()?.frame;
  if (frame) updateSelected({ [field]: !frame[field] }, () => true);
}
