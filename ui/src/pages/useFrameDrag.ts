// Pointer handling of a frame: move, resize from any handle, rotate; one undo step per gesture.
import type React from "react";
import { useDocumentStore } from "../documents/store";
import { findFrame } from "../documents/pages";
import type { Frame } from "../documents/model";
import { useViewStore } from "../view/viewStore";
import { movedRectangle, pointerAngle, resizedRectangle, rotatedAngle, type ResizeHandle } from "./frameGeometry";

type PointerHandler = (event: React.PointerEvent<HTMLElement>) => void;

export interface FrameDragHandlers {
  onMovePointerDown: PointerHandler;
  startResize(handle: ResizeHandle): PointerHandler;
  onRotatePointerDown: PointerHandler;
}

/** Follows the captured pointer until release; the first change takes the undo step, the rest join it. */
function follow(event: React.PointerEvent<HTMLElement>, pageId: string, frameId: string, patchAt: (move: PointerEvent) => Partial<Frame>) {
  const target = event.currentTarget;
  const pointerId = event.pointerId;
  target.setPointerCapture?.(pointerId);
  let first = true;
  const onMove = (move: PointerEvent) => {
    if (move.pointerId !== pointerId) return;
    const store = useDocumentStore.getState();
    const patch = patchAt(move);
    if (first) store.updateFrame(pageId, frameId, patch);
    else store.updateFrameInGesture(pageId, frameId, patch);
    first = false;
  };
  const onEnd = (end: PointerEvent) => {
    if (end.pointerId !== pointerId) return;
    target.removeEventListener("pointermove", onMove);
    target.removeEventListener("pointerup", onEnd);
    target.removeEventListener("pointercancel", onEnd);
    target.releasePointerCapture?.(pointerId);
  };
  target.addEventListener("pointermove", onMove);
  target.addEventListener("pointerup", onEnd);
  target.addEventListener("pointercancel", onEnd);
}

function begin(event: React.PointerEvent<HTMLElement>, pageId: string, frameId: string): Frame | null {
  if (event.button !== 0) return null;
  const store = useDocumentStore.getState();
  const frame = findFrame(store.pages, pageId, frameId);
  if (!frame) return null;
  event.stopPropagation();
  event.preventDefault();
  store.setActivePage(pageId);
  store.selectFrame(frameId);
  return frame;
}

function zoom(): number {
  return useViewStore.getState().zoom || 1;
}

export function useFrameDrag(pageId: string, frameId: string): FrameDragHandlers {
  const startMoveOrResize = (handle: ResizeHandle | null): PointerHandler => (event) => {
    const frame = begin(event, pageId, frameId);
    if (!frame) return;
    const startX = event.clientX;
    const startY = event.clientY;
    const start = { x: frame.x, y: frame.y, width: frame.width, height: frame.height };
    follow(event, pageId, frameId, (move) => {
      const dx = (move.clientX - startX) / zoom();
      const dy = (move.clientY - startY) / zoom();
      return handle ? resizedRectangle(start, handle, dx, dy, frame.rotation ?? 0) : movedRectangle(start, dx, dy);
    });
  };

  const onRotatePointerDown: PointerHandler = (event) => {
    const frame = begin(event, pageId, frameId);
    if (!frame) return;
    const frameElement = event.currentTarget.closest<HTMLElement>("[data-frame-id]");
    if (!frameElement) return;
    const box = frameElement.getBoundingClientRect();
    const centreX = box.left + box.width / 2;
    const centreY = box.top + box.height / 2;
    const startAngle = pointerAngle(centreX, centreY, event.clientX, event.clientY);
    const startRotation = frame.rotation ?? 0;
    follow(event, pageId, frameId, (move) => ({
      rotation: rotatedAngle(startRotation, startAngle, pointerAngle(centreX, centreY, move.clientX, move.clientY), move.shiftKey),
    }));
  };

  return { onMovePointerDown: startMoveOrResize(null), startResize: startMoveOrResize, onRotatePointerDown };
}
