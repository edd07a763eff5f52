// File ▸ Page Setup opens its dialog.
import { attachCommand } from "../shell/registry";
import { useViewStore } from "../view/viewStore";

export function attachPageSetupCommand(): void {
  attachCommand("file.pageSetup", { run: () => useViewStore.getState().setPageSetupOpen(true) });
}
