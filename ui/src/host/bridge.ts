// The page's one door to the desktop host. The host injects `window.__VARQEL__` at document
// start into its own origin only; in the Web edition it does not exist.

export interface HostEvent<T = unknown> {
  event: string;
  id: number;
  payload: T;
}

export type HostEventHandler<T = unknown> = (event: HostEvent<T>) => void;

export interface InvokeOptions {
  // Named arguments that go with a byte payload.
  args?: Record<string, unknown>;
}

// What the host's page script puts on the window.
export interface HostBridge {
  // Sends one call. Object arguments travel as JSON (lone surrogates become U+FFFD, byte
  // arrays become arrays of numbers); a Uint8Array or ArrayBuffer travels as raw bytes,
  // with the call's other named arguments in `options.args`. Answers the JSON value, or an
  // ArrayBuffer for a byte answer; rejects with the host's error sentence.
  invoke(
    command: string,
    args?: Record<string, unknown> | Uint8Array | ArrayBuffer,
    options?: InvokeOptions,
  ): Promise<unknown>;
  /** A copy of the bytes, which a call then sends, and the content key the host knows them by
   *  (null where the page cannot hash). Absent from bridges made before it. */
  contentKeyed?(bytes: Uint8Array): Promise<{ bytes: Uint8Array; key: string | null }>;
  listen(event: string, handler: HostEventHandler): Promise<number>;
  unlisten(event: string, id: number): Promise<void>;
}

declare global {
  interface Window {
    __VARQEL__?: HostBridge;
  }
}

export function hasHostBridge(): boolean {
  return typeof window !== "undefined" && window.__VARQEL__ !== undefined;
}

export function hostBridge(): HostBridge {
  const bridge = typeof window !== "undefined" ? window.__VARQEL__ : undefined;
  if (!bridge) throw new Error("This needs the Varqel desktop program.");
  return bridge;
}

// Calls a host command by name. Byte answers arrive as a Uint8Array.
export async function invoke<T>(
  command: string,
  args?: Record<string, unknown> | Uint8Array,
  options?: InvokeOptions,
): Promise<T> {
  const bridge = hostBridge();
  const answer = await (options ? bridge.invoke(command, args, options) : bridge.invoke(command, args));
  return (answer instanceof ArrayBuffer ? new Uint8Array(answer) : answer) as T;
}
