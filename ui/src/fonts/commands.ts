// The Fonts dialog's command.
import { attachCommand } from "../shell/registry";
import { useViewStore } from "../view/viewStore";

export function attachFontCommands(): void {
  attachCommand("format.fonts", { run: () => useViewStore.getState().setFontsOpen(true) });
}
