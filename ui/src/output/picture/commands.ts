// File ▸ Export ▸ Export As Picture opens its dialog.
import { attachCommand } from "../../shell/registry";
import { useViewStore } from "../../view/viewStore";

export function attachPictureExportCommand(): void {
  attachCommand("file.exportPicture", { run: () => useViewStore.getState().setPictureExportOpen(true) });
}
