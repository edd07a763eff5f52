// The automation subsystem's command: Help ▸ Connect AI Apps (MCP)…
import { attachCommand } from "../shell/registry";
import { useViewStore } from "../view/viewStore";

export function attachAutomationCommands(): void {
  attachCommand("help.mcp", { run: () => useViewStore.getState().setMcpOpen(true) });
}
