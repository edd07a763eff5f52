// Help ▸ Keyboard Layout… opens the on-screen keyboard.
import { attachCommand } from "../shell/registry";
import { useViewStore } from "../view/viewStore";

export function attachKeyboardCommands(): void {
  attachCommand("help.keyboard", { run: () => useViewStore.getState().setKeyboardHelpOpen(true) });
}
