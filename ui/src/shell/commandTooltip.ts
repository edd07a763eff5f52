// Tooltip texts made from the command registry.
import { getCommand } from "./registry";
import { formatShortcut } from "./shortcutKeys";

function shortcutOf(id: string): string {
  return formatShortcut(getCommand(id)?.keys);
}

/** "Save (Ctrl+S) — Save this document": the label without a final "…", the shortcut and the hint. */
export function commandTooltip(id: string): string {
  const command = getCommand(id);
  if (!command) return "";
  const shortcut = shortcutOf(id);
  return `${command.label.replace(/…$/, "")}${shortcut ? ` (${shortcut})` : ""} — ${command.hint}`;
}

export function tooltipWithShortcut(text: string, id: string): string {
  const shortcut = shortcutOf(id);
  return shortcut ? `${text} (${shortcut})` : text;
}
