// The Help menu's own commands: the help window, the tour and the About box.
import { useViewStore } from "../../view/viewStore";
import { attachCommand } from "../registry";
import { openTour } from "./tourStore";

export function attachHelpCommands(): void {
  attachCommand("help.topics", { run: () => useViewStore.getState().setHelpTopicsOpen(true) });
  attachCommand("help.tour", { run: openTour });
  attachCommand("help.about", { run: () => useViewStore.getState().setAboutOpen(true) });
}
