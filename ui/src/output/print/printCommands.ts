// File ▸ Print… and File ▸ Export PDF…: the print dialog on the desktop, the web view's own
// printing in the browser.
import { isDesktop } from "../../hostCalls";
import { currentPlatform } from "../../shell/platform";
import { attachCommand } from "../../shell/registry";
import { useViewStore } from "../../view/viewStore";
import { outputFailure } from "./pdfOutput";
import { printInBrowser } from "./printInBrowser";

export function usesBrowserPrint(): boolean {
  return !isDesktop() || currentPlatform === "windows";
}

export async function printDocument(): Promise<void> {
  if (!usesBrowserPrint()) {
    useViewStore.getState().setPrintOpen(true);
    return;
  }
  try {
    await printInBrowser();
  } catch (error) {
    alert(await outputFailure("Couldn't print the document.", "print", error));
  }
}

export function attachPrintCommands(): void {
  attachCommand("file.print", { run: () => void printDocument() });
  attachCommand("file.exportPdf", { run: () => useViewStore.getState().setPrintOpen(true) });
}
