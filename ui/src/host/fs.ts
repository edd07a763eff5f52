import { host } from "./commands";

// Host file access; every path is checked against the granted scopes and the paths the user
// picked in the open and save panels.

export function exists(path: string): Promise<boolean> {
  return host["plugin:fs|exists"]({ path });
}

export async function mkdir(path: string, options: { recursive?: boolean } = {}): Promise<void> {
  await host["plugin:fs|mkdir"]({ path, recursive: options.recursive ?? false });
}

export function readTextFile(path: string): Promise<string> {
  return host["plugin:fs|read_text_file"]({ path });
}

export async function writeTextFile(path: string, contents: string): Promise<void> {
  await host["plugin:fs|write_text_file"]({ path, contents });
}

export function readFile(path: string): Promise<Uint8Array> {
  return host["plugin:fs|read_file"]({ path });
}

// The bytes travel as they are, not as JSON numbers, so large files stay quick.
export async function writeFile(path: string, data: Uint8Array): Promise<void> {
  await host["plugin:fs|write_file"]({ path, data });
}

export async function copyFile(fromPath: string, toPath: string): Promise<void> {
  await host["plugin:fs|copy_file"]({ fromPath, toPath });
}

export async function remove(path: string, options: { recursive?: boolean } = {}): Promise<void> {
  await host["plugin:fs|remove"]({ path, recursive: options.recursive ?? false });
}
