import { invoke } from "./bridge";

// Host file access; every path is checked against the granted scopes and the paths the user
// picked in the open and save panels.

export function exists(path: string): Promise<boolean> {
  return invoke("plugin:fs|exists", { path });
}

export function mkdir(path: string, options: { recursive?: boolean } = {}): Promise<void> {
  return invoke("plugin:fs|mkdir", { path, recursive: options.recursive ?? false });
}

export function readTextFile(path: string): Promise<string> {
  return invoke("plugin:fs|read_text_file", { path });
}

export function writeTextFile(path: string, contents: string): Promise<void> {
  return invoke("plugin:fs|write_text_file", { path, contents });
}

export function readFile(path: string): Promise<Uint8Array> {
  return invoke("plugin:fs|read_file", { path });
}

// The bytes travel as they are, not as JSON numbers, so large files stay quick.
export function writeFile(path: string, data: Uint8Array): Promise<void> {
  return invoke("plugin:fs|write_file", data, { args: { path } });
}

export function copyFile(fromPath: string, toPath: string): Promise<void> {
  return invoke("plugin:fs|copy_file", { fromPath, toPath });
}

export function remove(path: string, options: { recursive?: boolean } = {}): Promise<void> {
  return invoke("plugin:fs|remove", { path, recursive: options.recursive ?? false });
}
