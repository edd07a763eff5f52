import { invoke } from "./bridge";

// The program's folder for its own local data (crash recovery and the like).
export function appLocalDataDir(): Promise<string> {
  return invoke("plugin:path|resolve_directory", { directory: "AppLocalData" });
}

// The program's private temporary folder.
export function tempDir(): Promise<string> {
  return invoke("plugin:path|resolve_directory", { directory: "Temp" });
}

export function join(...paths: string[]): Promise<string> {
  return invoke("plugin:path|join", { paths });
}

export function dirname(path: string): Promise<string> {
  return invoke("plugin:path|dirname", { path });
}

export function basename(path: string, ext?: string): Promise<string> {
  return invoke("plugin:path|basename", { path, ext });
}

export function extname(path: string): Promise<string> {
  return invoke("plugin:path|extname", { path });
}

export function normalize(path: string): Promise<string> {
  return invoke("plugin:path|normalize", { path });
}

export function resolve(...paths: string[]): Promise<string> {
  return invoke("plugin:path|resolve", { paths });
}
