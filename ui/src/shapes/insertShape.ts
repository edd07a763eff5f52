// Insert ▸ Shape: a shape frame of the kind's own size and colours, centred on the active page.
import type { Frame, ShapeKind } from "../documents/model";
import { useDocumentStore } from "../documents/store";
import { activePage, centred } from "../pages/insertFrames";
import { findShape } from "./catalogue";

export function insertShape(kind: ShapeKind): void {
  const entry = findShape(kind);
  const page = activePage();
  if (!entry || !page) return;
  const patch: Partial<Frame> = { shape: kind, fill: entry.fill, borderWidth: entry.borderWidth };
  if (entry.borderColor) patch.borderColor = entry.borderColor;
  useDocumentStore.getState().addFrameAt(page.id, "shape", centred(page, entry.width, entry.height), patch);
}
