// The save panel's answer made into the path that is written. The panel shows names without
// the extension the file needs, which is added here; the panel asked about replacing only the
// name it showed, so replacing the completed name is asked here.
import { save, type SaveOptions } from "../../host/dialog";
import { askYesNo } from "./messages";

export interface SavePathRule {
  /** The path written for the panel's answer. */
  complete: (chosen: string) => string;
  /** Whether a file is already at a path. */
  exists: (path: string) => Promise<boolean>;
  /** Title of the question before replacing. */
  title: string;
}

function nameOf(path: string): string {
  return path.slice(Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\")) + 1);
}

/** Whether the path's last name has an extension (a leading dot starts a name, not an extension). */
export function hasExtension(path: string): boolean {
  const name = nameOf(path);
  const dot = name.lastIndexOf(".");
  return dot > 0 && dot < name.length - 1;
}

/** The path with ".{extension}" added when its name has none. */
export function withExtensionWhenNone(path: string, extension: string): string {
  return hasExtension(path) ? path : `${path}.${extension}`;
}

/** The path with ".{extension}" added unless it already ends so (in any case). */
export function endingWithExtension(path: string, extension: string): string {
  return path.toLowerCase().endsWith(`.${extension.toLowerCase()}`) ? path : `${path}.${extension}`;
}

/** True when nothing is at the path or the user agrees to replace it. */
async function mayReplace(path: string, rule: SavePathRule): Promise<boolean> {
  if (!(await rule.exists(path))) return true;
  return askYesNo(`“${path}” already exists.\n\nReplace it?`, {
    title: rule.title,
    kind: "warning",
    okLabel: "Replace",
    cancelLabel: "Cancel",
  });
}

/** The save panel, then the completed path; null when the panel or the question was cancelled. */
export async function chooseSavePath(options: SaveOptions, rule: SavePathRule): Promise<string | null> {
  const chosen = await save(options);
  if (!chosen) return null;
  const path = rule.complete(chosen);
  if (path !== chosen && !(await mayReplace(path, rule))) return null;
  return path;
}
