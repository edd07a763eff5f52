import { hostBridge, type HostEventHandler } from "./bridge";

export type { HostEvent, HostEventHandler } from "./bridge";

// Listens for a host event; answers the function that stops listening.
export async function listen<T>(event: string, handler: HostEventHandler<T>): Promise<() => void> {
  const bridge = hostBridge();
  const id = await bridge.listen(event, handler as HostEventHandler);
  return () => {
    void bridge.unlisten(event, id);
  };
}
