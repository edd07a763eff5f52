// The save panel for files the host writes with `write_document`: the answer completed with the
// extension the file needs, and the user asked before a file the panel did not show is replaced.
import type { SaveOptions } from "../../host/dialog";
import { host } from "../../host/commands";
import { chooseSavePath } from "./savePath";

/** False for a missing file and for any failure to find out. */
export function documentExists(path: string): Promise<boolean> {
  return host.document_exists({ path }).catch(() => false);
}

/** The save panel's path with the extension `complete` gives it; null when cancelled. */
export function chooseDocumentPath(
  options: SaveOptions,
  complete: (chosen: string) => string,
  title: string,
): Promise<string | null> {
  return chooseSavePath(options, { complete, exists: documentExists, title });
}
