// Where documents live: through the host on the desktop, in the browser's database in the
// Web edition. The file commands talk only to this interface.
import { isDesktop } from "../../hostCalls";
import { browserDocumentFiles } from "./browserDocumentFiles";
import { desktopDocumentFiles } from "./desktopDocumentFiles";
import type { DocumentFiles } from "./documentStorage";

export function documentFiles(): DocumentFiles {
  return isDesktop() ? desktopDocumentFiles : browserDocumentFiles;
}
