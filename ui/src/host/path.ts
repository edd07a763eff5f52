import { host } from "./commands";

// The program's folder for its own local data (crash recovery and the like).
export function appLocalDataDir(): Promise<string> {
  return host["plugin:path|resolve_directory"]({ directory: "AppLocalData" });
}

// The program's private temporary folder.
export function tempDir(): Promise<string> {
  return host["plugin:path|resolve_directory"]({ directory: "Temp" });
}

export function join(...paths: string[]): Promise<string> {
  return host["plugin:path|join"]({ paths });
}
