// A stand-in for the desktop host in tests and benchmarks, installed on the window like the real
// bridge. It knows every command from the page's command table: it refuses a call the host would
// refuse (an unknown command, a missing or mistyped argument), records each call as the host
// decodes it (bytes as a Uint8Array under their own key, a JSON payload read), keeps an in-memory
// disk for the file commands, answers panels and message boxes from queues and delivers events.
// A test scripts any other command with `answer`.
import type { HostBridge, HostEventHandler } from "../host/bridge";
import { hostCommandTable, type ArgumentKind, type CommandDeclaration } from "../host/commands";

export type HostCallArgs = Record<string, unknown>;
export type HostAnswer = (args: HostCallArgs) => unknown;

export interface HostCall {
  command: string;
  args: HostCallArgs;
}

export interface HostDouble {
  /** Every call, in order, with its arguments as the host decoded them. */
  calls: HostCall[];
  /** The disk: a document or text file as text, any other file as bytes. */
  files: Map<string, string | Uint8Array>;
  /** The paths the save and open panels answer, in turn; null once empty (cancelled). */
  saveAnswers: (string | string[] | null)[];
  openAnswers: (string | string[] | null)[];
  /** Index of the button chosen in each message box; 0 when the queue is empty. */
  messageAnswers: (number | null)[];
  messages: { message: string; title?: string; kind?: string; buttons?: string[] }[];
  /** The sentence the next document writes fail with, while set. */
  writeFailure: string | null;
  /** While set, document writes wait for it before they land. */
  writeGate: Promise<void> | null;
  /** Answers a command with what `answer` gives (a thrown value is the host's refusal). */
  answer(command: string, answer: HostAnswer): void;
  /** The arguments of every call of one command. */
  callsOf(command: string): HostCallArgs[];
  /** A file of the disk read as text; throws the host's sentence where there is none. */
  fileText(path: string): string;
  /** Delivers a host event to every listener of the page; settles once their work has ended. */
  emit(event: string, payload: unknown): Promise<void>;
  uninstall(): void;
}

export const doubleLogPath = "/home/user/.local/share/varqel/vqr_error.log";
export const doubleDataDir = "/home/user/.local/share/app.varqel";
export const doubleTempDir = "/home/user/.cache/varqel/tmp";

const decoder = new TextDecoder();
const encoder = new TextEncoder();

// Tested by tag rather than instanceof: bytes may come from another realm (Node's TextEncoder
// under jsdom).
const isArrayBuffer = (value: unknown): value is ArrayBuffer =>
  Object.prototype.toString.call(value) === "[object ArrayBuffer]";

function asBytes(value: unknown): Uint8Array | null {
  if (ArrayBuffer.isView(value)) return new Uint8Array(value.buffer, value.byteOffset, value.byteLength);
  if (isArrayBuffer(value)) return new Uint8Array(value);
  if (Array.isArray(value) && value.every((n) => Number.isInteger(n) && n >= 0 && n <= 255)) return Uint8Array.from(value);
  return null;
}

const kindChecks: Record<string, (value: unknown) => boolean> = {
  text: (value) => typeof value === "string",
  number: (value) => typeof value === "number" && Number.isFinite(value),
  flag: (value) => typeof value === "boolean",
  "text list": (value) => Array.isArray(value) && value.every((item) => typeof item === "string"),
  "u32 list": (value) => Array.isArray(value) && value.every((item) => Number.isInteger(item) && item >= 0),
  bytes: (value) => asBytes(value) !== null,
  u16: (value) => Number.isInteger(value) && (value as number) >= 0 && (value as number) <= 0xffff,
  u32: (value) => Number.isInteger(value) && (value as number) >= 0 && (value as number) <= 0xffffffff,
  u64: (value) => Number.isInteger(value) && (value as number) >= 0,
  i64: (value) => Number.isInteger(value),
  "any JSON": () => true,
};

/** The host's refusal sentence for a call that does not fit its declaration, or null. */
function refusal(command: string, kinds: Readonly<Record<string, ArgumentKind>>, args: HostCallArgs): string | null {
  for (const [key, kind] of Object.entries(kinds)) {
    const optional = kind.startsWith("optional ");
    const value = args[key];
    if (value === undefined || (optional && value === null)) {
      if (optional) continue;
      return `invalid args \`${key}\` for command \`${command}\`: command ${command} missing required key ${key}`;
    }
    const base = optional ? kind.slice("optional ".length) : kind;
    if (!kindChecks[base](value)) return `invalid args \`${key}\` for command \`${command}\`: expected ${base}`;
  }
  return null;
}

/** The named arguments as the host reads them: bytes as a Uint8Array, a JSON payload parsed. */
function decodedArguments(
  declaration: CommandDeclaration,
  args: unknown,
  options: { args?: HostCallArgs } | undefined,
): HostCallArgs {
  if (ArrayBuffer.isView(args) || isArrayBuffer(args)) {
    const raw = asBytes(args)!;
    const key = declaration.payload;
    if (!key) throw "the command takes no byte payload";
    const value = declaration.arguments[key] === "any JSON" ? JSON.parse(decoder.decode(raw)) : raw;
    return { ...options?.args, [key]: value };
  }
  const named: HostCallArgs = { ...((args ?? {}) as HostCallArgs) };
  for (const [key, kind] of Object.entries(declaration.arguments)) {
    if (kind === "bytes" && named[key] !== undefined) named[key] = asBytes(named[key]) ?? named[key];
  }
  return named;
}

export function installHostDouble(): HostDouble {
  const scripted = new Map<string, HostAnswer>();
  const listeners = new Map<string, Map<number, HostEventHandler>>();
  let nextListener = 1;

  const double: HostDouble = {
    calls: [],
    files: new Map(),
    saveAnswers: [],
    openAnswers: [],
    messageAnswers: [],
    messages: [],
    writeFailure: null,
    writeGate: null,
    answer: (command, answer) => void scripted.set(command, answer),
    callsOf: (command) => double.calls.filter((call) => call.command === command).map((call) => call.args),
    fileText: (path) => readText({ path }),
    async emit(event, payload) {
      // A listener may be async (the page's close handler is): its promise says when it is done.
      const runs = [...(listeners.get(event) ?? [])].map(([id, handler]) => handler({ event, id, payload }) as unknown);
      await Promise.all(runs);
    },
    uninstall: uninstallHostDouble,
  };

  const missing = (path: string) => `Could not read “${path}”: No such file or directory`;
  const readText = ({ path }: HostCallArgs) => {
    const content = double.files.get(path as string);
    if (content === undefined) throw missing(path as string);
    return typeof content === "string" ? content : decoder.decode(content);
  };
  const readBytes = ({ path }: HostCallArgs) => {
    const content = double.files.get(path as string);
    if (content === undefined) throw missing(path as string);
    return typeof content === "string" ? encoder.encode(content) : content;
  };
  const store = (path: unknown, content: string | Uint8Array) => {
    double.files.set(path as string, content);
    return null;
  };
  const builtIn: Record<string, HostAnswer> = {
    log_error: () => doubleLogPath,
    read_document: readText,
    write_document: async ({ path, contents }) => {
      if (double.writeGate) await double.writeGate;
      if (double.writeFailure) throw double.writeFailure;
      return store(path, contents as string);
    },
    document_exists: ({ path }) => double.files.has(path as string),
    read_text_file: readBytes,
    read_user_font: readBytes,
    write_export_file: ({ path, data }) => store(path, data as Uint8Array),
    mcp_respond: () => null,
    "plugin:dialog|save": () => double.saveAnswers.shift() ?? null,
    "plugin:dialog|open": () => double.openAnswers.shift() ?? null,
    "plugin:dialog|message": (args) => {
      double.messages.push(args as HostDouble["messages"][number]);
      return double.messageAnswers.length > 0 ? double.messageAnswers.shift()! : 0;
    },
    "plugin:fs|exists": ({ path }) => double.files.has(path as string) || path === doubleDataDir,
    "plugin:fs|mkdir": () => null,
    "plugin:fs|read_text_file": readText,
    "plugin:fs|write_text_file": ({ path, contents }) => store(path, contents as string),
    "plugin:fs|read_file": readBytes,
    "plugin:fs|write_file": ({ path, data }) => store(path, data as Uint8Array),
    "plugin:fs|copy_file": ({ fromPath, toPath }) => store(toPath, readBytes({ path: fromPath })),
    "plugin:fs|remove": ({ path }) => (double.files.delete(path as string), null),
    "plugin:path|resolve_directory": ({ directory }) => (directory === "Temp" ? doubleTempDir : doubleDataDir),
    "plugin:path|join": ({ paths }) => (paths as string[]).join("/"),
    "plugin:window|set_title": () => null,
    "plugin:window|close": () => null,
    "plugin:window|destroy": () => null,
  };

  const bridge: HostBridge = {
    async invoke(command, args, options) {
      const declaration = (hostCommandTable as Record<string, CommandDeclaration>)[command];
      if (!declaration) throw `Command ${command} not found`;
      const named = decodedArguments(declaration, args, options);
      double.calls.push({ command, args: named });
      const refused = refusal(command, declaration.arguments, named);
      if (refused) throw refused;
      const answer = scripted.get(command) ?? builtIn[command];
      if (!answer) throw `The test host has no answer for ${command}`;
      const value = await answer(named);
      if (declaration.answer !== "bytes") return value ?? null;
      // Bytes reach the page as an ArrayBuffer of their own, of the page's realm, as from the real bridge.
      const bytes = asBytes(value);
      if (!bytes) throw `${command} answers bytes`;
      const copy = new Uint8Array(bytes.byteLength);
      copy.set(bytes);
      return copy.buffer;
    },
    async listen(event, handler) {
      const id = nextListener++;
      if (!listeners.has(event)) listeners.set(event, new Map());
      listeners.get(event)!.set(id, handler);
      return id;
    },
    async unlisten(event, id) {
      listeners.get(event)?.delete(id);
    },
  };
  window.__VARQEL__ = bridge;
  return double;
}

/** Takes whatever double is installed off the window, for a test's clean-up. */
export function uninstallHostDouble(): void {
  delete window.__VARQEL__;
}

/** A promise to hold writes with, and the function that lets them through. */
export function gate(): { promise: Promise<void>; open: () => void } {
  let open!: () => void;
  const promise = new Promise<void>((resolve) => (open = resolve));
  return { promise, open };
}
