// Bodies that are the view store's and document store's own actions, and the shared enabled
// tests that need only the stores and the editor selection.
import { isTextFrame } from "../documents/model";
import { useDocumentStore } from "../documents/store";
import { getEditorSelection, useSelectionStore } from "../editor/selection";
import { useViewStore } from "../view/viewStore";
import { attachCommand, provideSharedTests } from "./registry";

const view = () => useViewStore.getState();
const documentState = () => useDocumentStore.getState();

function selectedFrame() {
  return documentState().getSelectedFrame()?.frame ?? null;
}

const hasTextSelection = () => getEditorSelection() !== null && useSelectionStore.getState().hasText;
const isTextFrameSelected = () => {
  const frame = selectedFrame();
  return !!frame && isTextFrame(frame);
};
const canRotateFrame = () => {
  const frame = selectedFrame();
  return !!frame && !frame.isPageFrame;
};
const canFormatText = () => getEditorSelection() !== null && view().viewMode === "edit";

export function attachDefaultCommands(): void {
  provideSharedTests({
    hasTextSelection,
    isTextFrameSelected,
    canRotateFrame,
    canFormatText,
    hasTextTarget: () => getEditorSelection() !== null || isTextFrameSelected(),
    canDelete: () => hasTextSelection() || canRotateFrame(),
  });

  attachCommand("edit.undo", { run: () => documentState().undo(), enabled: () => documentState().canUndo() });
  attachCommand("edit.redo", { run: () => documentState().redo(), enabled: () => documentState().canRedo() });
  attachCommand("insert.page", { run: () => documentState().addPage() });

  attachCommand("view.zoomIn", { run: () => view().zoomIn() });
  attachCommand("view.zoomOut", { run: () => view().zoomOut() });
  attachCommand("view.actualSize", { run: () => view().setZoom(1) });
  attachCommand("view.fitPage", { run: () => view().fitZoom() });
  attachCommand("view.pageWidth", { run: () => view().pageWidthZoom() });
  attachCommand("view.preview", {
    run: () => view().setViewMode(view().viewMode === "edit" ? "preview" : "edit"),
    checked: () => view().viewMode === "preview",
  });
  attachCommand("view.layoutControls", { run: () => view().toggleObjectBar(), checked: () => view().objectBarOpen });
  attachCommand("view.phonetic", { run: () => view().togglePhonetic(), checked: () => view().phonetic });
  attachCommand("format.kashida", { run: () => view().toggleKashida(), checked: () => view().kashida });
}
