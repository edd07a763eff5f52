// A stand-in for the desktop host in unit tests: an in-memory disk, panels and message boxes
// answered from queues, and every call recorded. Installed on the window like the real bridge.
import type { HostBridge } from "../../host/bridge";

export interface FakeHost {
  files: Map<string, string>;
  calls: { command: string; args: Record<string, unknown> }[];
  saveAnswers: (string | null)[];
  openAnswers: (string | null)[];
  /** Index of the button chosen in each message box; 0 when the queue is empty. */
  messageAnswers: number[];
  messages: { message: string; title?: string; buttons?: string[] }[];
  /** The sentence the next document writes fail with, while set. */
  writeFailure: string | null;
  /** While set, document writes wait for it before they land. */
  writeGate: Promise<void> | null;
  uninstall(): void;
}

export const fakeLogPath = "/home/user/.local/share/varqel/vqr_error.log";
export const fakeDataDir = "/home/user/.local/share/app.varqel";

export function installFakeHost(): FakeHost {
  const host: FakeHost = {
    files: new Map(),
    calls: [],
    saveAnswers: [],
    openAnswers: [],
    messageAnswers: [],
    messages: [],
    writeFailure: null,
    writeGate: null,
    uninstall: () => delete window.__VARQEL__,
  };
  const missing = (path: string) => `Could not read “${path}”: No such file or directory`;
  const handlers: Record<string, (args: Record<string, unknown>) => unknown> = {
    read_document: ({ path }) => {
      const text = host.files.get(path as string);
      if (text === undefined) throw missing(path as string);
      return text;
    },
    write_document: async ({ path, contents }) => {
      if (host.writeGate) await host.writeGate;
      if (host.writeFailure) throw host.writeFailure;
      host.files.set(path as string, contents as string);
      return null;
    },
    document_exists: ({ path }) => host.files.has(path as string),
    log_error: () => fakeLogPath,
    "plugin:dialog|save": () => host.saveAnswers.shift() ?? null,
    "plugin:dialog|open": () => host.openAnswers.shift() ?? null,
    "plugin:dialog|message": (args) => {
      host.messages.push(args as FakeHost["messages"][number]);
      return host.messageAnswers.shift() ?? 0;
    },
    "plugin:fs|exists": ({ path }) => host.files.has(path as string) || path === fakeDataDir,
    "plugin:fs|mkdir": () => null,
    "plugin:fs|read_text_file": ({ path }) => {
      const text = host.files.get(path as string);
      if (text === undefined) throw missing(path as string);
      return text;
    },
    "plugin:fs|write_text_file": ({ path, contents }) => host.files.set(path as string, contents as string) && null,
    "plugin:fs|remove": ({ path }) => host.files.delete(path as string) && null,
    "plugin:path|resolve_directory": () => fakeDataDir,
    "plugin:path|join": ({ paths }) => (paths as string[]).join("/"),
    "plugin:window|set_title": () => null,
    mcp_respond: () => null,
  };
  const bridge: HostBridge = {
    async invoke(command, args, options) {
      // A byte payload is recorded as `payload` beside the call's named arguments.
      const named = (ArrayBuffer.isView(args) ? { ...options?.args, payload: args } : (args ?? {})) as Record<
        string,
        unknown
      >;
      host.calls.push({ command, args: named });
      const handler = handlers[command];
      if (!handler) throw `Command ${command} not found`;
      return handler(named);
    },
    listen: async () => 1,
    unlisten: async () => undefined,
  };
  window.__VARQEL__ = bridge;
  return host;
}

/** A promise to hold writes with, and the function that lets them through. */
export function gate(): { promise: Promise<void>; open: () => void } {
  let open!: () => void;
  const promise = new Promise<void>((resolve) => (open = resolve));
  return { promise, open };
}
