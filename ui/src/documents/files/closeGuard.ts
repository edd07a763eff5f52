// Closing the window or the page with unsaved changes asks first.
import { close, destroy, onCloseRequested } from "../../host/window";
import { isDesktop } from "../../hostCalls";
import { useDocumentStore } from "../store";
import { guardUnsavedChanges } from "./guard";
import { clearRecoverySnapshot } from "./recovery";

/** Answers the function that removes the guard. */
export async function installCloseGuard(): Promise<() => void> {
  if (!isDesktop()) {
    const warn = (event: BeforeUnloadEvent) => {
      if (!useDocumentStore.getState().dirty) return;
      event.preventDefault();
      event.returnValue = "";
    };
    window.addEventListener("beforeunload", warn);
    return () => window.removeEventListener("beforeunload", warn);
  }
  return onCloseRequested(async (event) => {
    if (!useDocumentStore.getState().dirty) return;
    event.preventDefault();
    if (!(await guardUnsavedChanges("closing"))) return;
    await clearRecoverySnapshot();
    await destroy();
  });
}

export async function exitApp(): Promise<void> {
  if (isDesktop()) await close();
  else window.close();
}
