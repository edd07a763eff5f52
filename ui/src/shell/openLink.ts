// Opening a web or e-mail address outside the program: a new browser tab in the Web edition,
// the system's browser or mail program on the desktop.
import { showMessage } from "../documents/files/messages";
import { errorText } from "../errors";
import { host } from "../host/commands";
import { isDesktop } from "../hostCalls";

export async function openLink(address: string): Promise<void> {
  if (!isDesktop()) {
    window.open(address, "_blank", "noopener,noreferrer");
    return;
  }
  try {
    await host.open_url({ url: address });
  } catch (error) {
    await showMessage(`Could not open ${address}\n\n${errorText(error)}`, { kind: "error" });
  }
}
