// When the edit and format commands are enabled: the conditions the registry, menus and toolbar read.
import { isTextFrame, type Frame } from "../documents/model";
import { useDocumentStore } from "../documents/store";
import { resolveLanguageCode } from "../languages";
import { getPref } from "../prefs";
import { useViewStore } from "../view/viewStore";
import { getEditorSelection, useSelectionStore } from "./selection";

export function selectedFrame(): Frame | null {
  return useDocumentStore.getState().getSelectedFrame()?.frame ?? null;
}

/** The selected frame when it is a text frame. */
export function getSelectedTextFrame(): Frame | null {
  const frame = selectedFrame();
  return frame && isTextFrame(frame) ? frame : null;
}

export const hasTextSelection = () => getEditorSelection() !== null && useSelectionStore.getState().hasText;
export const isTextFrameSelected = () => getSelectedTextFrame() !== null;
export const hasTextTarget = () => getEditorSelection() !== null || isTextFrameSelected();
export const canFormatText = () => getEditorSelection() !== null && useViewStore.getState().viewMode === "edit";
export const canRotateFrame = () => {
  const frame = selectedFrame();
  return !!frame && !frame.isPageFrame;
};
export const canDelete = () => hasTextSelection() || canRotateFrame();
export const canUseUrduTools = () => {
  const language = getSelectedTextFrame()?.lang ?? getPref<string>("lang");
  return resolveLanguageCode(language) === "ur" && (canFormatText() || isTextFrameSelected());
};
