// Format ▸ Text Effects opens the dialog, which works on the selection of the frame being edited.
import { attachCommand } from "../../shell/registry";
import { useViewStore } from "../../view/viewStore";

export function attachEffectCommands(): void {
  attachCommand("format.effects", { run: () => useViewStore.getState().setTextEffectsOpen(true) });
}
