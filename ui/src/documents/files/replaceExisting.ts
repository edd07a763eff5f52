// On the desktop, a path chosen through a save panel that did not see it (an extension was
// added to the answer) may name an existing file: the user is asked before it is replaced.
import { invokeHost } from "../../hostCalls";
import { askYesNo } from "./messages";

/** False for a missing file and for any failure to find out. */
export function documentExists(path: string): Promise<boolean> {
  return invokeHost<boolean>("document_exists", { path }).catch(() => false);
}

/** For a path that the save panel did not show (an extension was added to its answer): true
 *  when nothing is there or the user agrees to replace it. */
export async function mayReplaceUnconfirmed(path: string, title: string): Promise<boolean> {
  if (!(await documentExists(path))) return true;
  return askYesNo(`“${path}” already exists.\n\nReplace it?`, {
    title,
    kind: "warning",
    okLabel: "Replace",
    cancelLabel: "Cancel",
  });
}
