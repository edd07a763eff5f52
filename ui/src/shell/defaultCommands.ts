// Bodies that are the view store's and document store's own actions.
import { useDocumentStore } from "../documents/store";
import { useViewStore } from "../view/viewStore";
import { attachCommand } from "./registry";

const view = () => useViewStore.getState();
const documentState = () => useDocumentStore.getState();

export function attachDefaultCommands(): void {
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
