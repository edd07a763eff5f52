// Insert ▸ Table and Format ▸ Paragraph Spacing open their dialogs; the dialogs make the change.
import { attachCommand } from "../shell/registry";
import { useViewStore } from "../view/viewStore";

export function attachParagraphDialogCommands(): void {
  attachCommand("insert.table", { run: () => useViewStore.getState().setTableOpen(true) });
  attachCommand("format.spacing", { run: () => useViewStore.getState().setSpacingOpen(true) });
}
