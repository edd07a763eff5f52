import { host } from "./commands";
import { listen } from "./event";

// The host sends this when the user asks to close the window while the page listens for it.
export const closeRequestedEvent = "varqel://close-requested";

export interface CloseRequestedEvent {
  preventDefault(): void;
}

export async function setTitle(title: string): Promise<void> {
  await host["plugin:window|set_title"]({ label: "main", value: title });
}

// Asks to close the window: the close-requested listeners run first.
export async function close(): Promise<void> {
  await host["plugin:window|close"]({ label: "main" });
}

// Closes the window at once (the program then ends).
export async function destroy(): Promise<void> {
  await host["plugin:window|destroy"]({ label: "main" });
}

// Runs the handler when the user asks to close the window; the window is destroyed after it
// unless the handler called preventDefault().
export function onCloseRequested(handler: (event: CloseRequestedEvent) => void | Promise<void>): Promise<() => void> {
  return listen(closeRequestedEvent, async () => {
    let prevented = false;
    await handler({ preventDefault: () => (prevented = true) });
    if (!prevented) await destroy();
  });
}
