// The Yes/No question and the one-button message: the host's message box on the desktop,
// the page's own confirm and alert in a browser.
import { message } from "../../host/dialog";
import { isDesktop } from "../../hostCalls";

export interface MessageOptions {
  title?: string;
  kind?: "info" | "warning" | "error";
  okLabel?: string;
  cancelLabel?: string;
}

/** True when the first button (Yes, or `okLabel`) was chosen. */
export async function askYesNo(text: string, options: MessageOptions = {}): Promise<boolean> {
  if (!isDesktop()) return window.confirm(text);
  const buttons = [options.okLabel ?? "Yes", options.cancelLabel ?? "No"];
  const chosen = await message(text, { title: options.title, kind: options.kind, buttons });
  return chosen === 0;
}

export async function showMessage(text: string, options: MessageOptions = {}): Promise<void> {
  if (!isDesktop()) {
    window.alert(text);
    return;
  }
  await message(text, { title: options.title, kind: options.kind, buttons: [options.okLabel ?? "OK"] });
}
