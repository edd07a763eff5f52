// The commands of the updates subsystem.
import { attachCommand } from "../shell/registry";
import { useViewStore } from "../view/viewStore";

export function attachUpdateCommands(): void {
  attachCommand("help.update", { run: () => useViewStore.getState().setUpdateOpen(true) });
}
