import { host } from "./commands";
import type { DialogFilter } from "./commandTypes";

export type { DialogFilter } from "./commandTypes";

export interface MessageOptions {
  title?: string;
  kind?: "info" | "warning" | "error";
  // Button labels from left to right; one "OK" button when absent.
  buttons?: string[];
}

// Shows a native message box; answers the index of the chosen button, or null when the box
// was dismissed without one.
export function message(text: string, options: MessageOptions = {}): Promise<number | null> {
  return host["plugin:dialog|message"]({ message: text, ...options });
}

export interface OpenOptions {
  title?: string;
  filters?: DialogFilter[];
  multiple?: boolean;
  directory?: boolean;
  defaultPath?: string;
}

// The open panel: the chosen path (a list with `multiple`), or null when cancelled. The
// chosen paths may then be read and written through fs.
export function open(options: OpenOptions & { multiple: true }): Promise<string[] | null>;
export function open(options?: OpenOptions): Promise<string | null>;
export function open(options: OpenOptions = {}): Promise<string | string[] | null> {
  return host["plugin:dialog|open"]({ ...options });
}

export interface SaveOptions {
  title?: string;
  filters?: DialogFilter[];
  defaultPath?: string;
}

// The save panel: the chosen path, or null when cancelled.
export function save(options: SaveOptions = {}): Promise<string | null> {
  return host["plugin:dialog|save"]({ ...options });
}
