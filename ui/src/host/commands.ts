// Every command of the desktop host, declared once: the arguments the host decodes, with their
// kinds as the host names them; the argument that travels as the call's raw body when it holds
// bytes; whether the answer comes as bytes; and, for a command the page never calls, who does.
// `host` calls them with their types. The test double answers the same table, and a unit test
// checks the table against the catalogue the host's build writes.
import { invoke } from "./bridge";
import type { HeldLayoutResult, LayoutResult } from "./layoutAnswers";
import type { PartialTabledResult } from "./heldOutlines";
import type {
  AddFontsResult,
  DialogFilter,
  InpageImport,
  LaunchOptions,
  McpStatus,
  PrinterEntry,
  UpdateCheckResult,
  UserFontEntry,
  UserWordLists,
  WordUploadResult,
} from "./commandTypes";

export type ArgumentKind =
  | "text"
  | "optional text"
  | "bytes"
  | "text list"
  | "number"
  | "optional number"
  | "flag"
  | "optional flag"
  | "u16"
  | "u32"
  | "u64"
  | "i64"
  | "any JSON"
  | "optional any JSON"
  | "optional text list"
  | "optional u32 list";

export interface CommandDeclaration<Args = unknown, Answer = unknown> {
  arguments: Readonly<Record<string, ArgumentKind>>;
  /** The argument that goes as the call's raw body, the others beside it, when it holds bytes. */
  payload?: string;
  answer: "json" | "bytes";
  /** Why the page never calls it: who does instead. */
  external?: string;
  /** For the types only: what the page passes and what it gets. */
  readonly shape?: { args: Args; answer: Answer };
}

function declare<Args extends object, Answer>(
  args: Readonly<Record<keyof Args & string, ArgumentKind>>,
  more: { payload?: keyof Args & string; answer?: "json" | "bytes"; external?: string } = {},
): CommandDeclaration<Args, Answer> {
  const { payload, answer = "json", external } = more;
  return { arguments: args, answer, ...(payload && { payload }), ...(external && { external }) };
}

type NoArguments = Record<never, never>;
const none = {} as const;

/** The answer of layout_text before its glyph columns become objects. */
type LayoutAnswer = LayoutResult | HeldLayoutResult | PartialTabledResult;

export interface LayoutRequest {
  text: string;
  fontBytes: Uint8Array;
  fontSize: number;
  frameWidth: number;
  align?: string;
  lineHeight?: number;
  pad?: number;
  top?: number;
  outlines?: string;
  lineBreaks?: readonly number[];
  glyphs?: "columns";
  knownOutlines?: readonly number[];
}

const pathService = "the framework's path service; the page only joins paths and names its folders";
const aiSettings =
  "the AI settings commands of the desktop's account; this offline build's assistant never calls them";

export const hostCommandTable = {
  // The bridge's own event subscriptions.
  "plugin:event|listen": declare<{ event: string; handler: number }, null>(
    { event: "text", handler: "i64" },
    { external: "the bridge's listen()" },
  ),
  "plugin:event|unlisten": declare<{ event: string; eventId: number }, null>(
    { event: "text", eventId: "i64" },
    { external: "the bridge's unlisten()" },
  ),
  "plugin:path|resolve_directory": declare<{ directory: "AppLocalData" | "Temp" }, string>({ directory: "text" }),
  "plugin:path|join": declare<{ paths: string[] }, string>({ paths: "text list" }),
  "plugin:path|resolve": declare<{ paths: string[] }, string>({ paths: "text list" }, { external: pathService }),
  "plugin:path|normalize": declare<{ path: string }, string>({ path: "text" }, { external: pathService }),
  "plugin:path|dirname": declare<{ path: string }, string>({ path: "text" }, { external: pathService }),
  "plugin:path|basename": declare<{ path: string; ext?: string }, string>(
    { path: "text", ext: "optional text" },
    { external: pathService },
  ),
  "plugin:path|extname": declare<{ path: string }, string>({ path: "text" }, { external: pathService }),
  "plugin:path|is_absolute": declare<{ path: string }, boolean>({ path: "text" }, { external: pathService }),
  "plugin:window|set_title": declare<{ label?: string; value: string }, null>({
    label: "optional text",
    value: "text",
  }),
  "plugin:window|close": declare<{ label?: string }, null>({ label: "optional text" }),
  "plugin:window|destroy": declare<{ label?: string }, null>({ label: "optional text" }),
  "plugin:dialog|message": declare<
    { message: string; title?: string; kind?: string; buttons?: string[] },
    number | null
  >({
    message: "text",
    title: "optional text",
    kind: "optional text",
    buttons: "optional text list",
  }),
  "plugin:dialog|open": declare<
    { directory?: boolean; title?: string; defaultPath?: string; multiple?: boolean; filters?: DialogFilter[] },
    string | string[] | null
  >({
    directory: "optional flag",
    title: "optional text",
    defaultPath: "optional text",
    multiple: "optional flag",
    filters: "optional any JSON",
  }),
  "plugin:dialog|save": declare<{ title?: string; defaultPath?: string; filters?: DialogFilter[] }, string | null>({
    title: "optional text",
    defaultPath: "optional text",
    filters: "optional any JSON",
  }),
  "plugin:fs|exists": declare<{ path: string }, boolean>({ path: "text" }),
  "plugin:fs|mkdir": declare<{ path: string; recursive?: boolean }, null>({
    path: "text",
    recursive: "optional flag",
  }),
  "plugin:fs|read_text_file": declare<{ path: string }, string>({ path: "text" }),
  "plugin:fs|write_text_file": declare<{ path: string; contents: string }, null>({ path: "text", contents: "text" }),
  "plugin:fs|read_file": declare<{ path: string }, Uint8Array>({ path: "text" }, { answer: "bytes" }),
  "plugin:fs|write_file": declare<{ path: string; data: Uint8Array }, null>(
    { path: "text", data: "bytes" },
    { payload: "data" },
  ),
  "plugin:fs|copy_file": declare<{ fromPath: string; toPath: string }, null>({
    fromPath: "text",
    toPath: "text",
  }),
  "plugin:fs|remove": declare<{ path: string; recursive?: boolean }, null>({
    path: "text",
    recursive: "optional flag",
  }),

  // The program's own commands.
  log_error: declare<{ source: string; message: string }, string>({ source: "text", message: "text" }),
  read_document: declare<{ path: string }, string>({ path: "text" }),
  write_document: declare<{ path: string; contents: string }, null>({ path: "text", contents: "text" }),
  read_text_file: declare<{ path: string }, Uint8Array>({ path: "text" }, { answer: "bytes" }),
  document_exists: declare<{ path: string }, boolean>({ path: "text" }),
  layout_text: declare<LayoutRequest, LayoutAnswer>({
    text: "text",
    fontBytes: "bytes",
    fontSize: "number",
    frameWidth: "number",
    align: "optional text",
    lineHeight: "optional number",
    pad: "optional number",
    top: "optional number",
    outlines: "optional text",
    lineBreaks: "optional u32 list",
    glyphs: "optional text",
    knownOutlines: "optional u32 list",
  }),
  shape_text: declare<{ text: string; fontBytes: Uint8Array; fontSize: number }, unknown>(
    { text: "text", fontBytes: "bytes", fontSize: "number" },
    { external: "shaping without lines, for the host's own checks; the page lays out whole frames" },
  ),
  list_user_fonts: declare<NoArguments, UserFontEntry[]>(none),
  user_fonts_folder: declare<NoArguments, string>(none),
  read_user_font: declare<{ path: string }, Uint8Array>({ path: "text" }, { answer: "bytes" }),
  add_user_fonts: declare<{ paths: string[] }, AddFontsResult>({ paths: "text list" }),
  remove_user_font: declare<{ path: string }, null>({ path: "text" }),
  open_user_fonts_folder: declare<NoArguments, null>(none),
  open_url: declare<{ url: string }, null>({ url: "text" }),
  launch_options: declare<NoArguments, LaunchOptions>(none),
  import_inpage: declare<{ path: string }, InpageImport>({ path: "text" }),
  list_printers: declare<NoArguments, PrinterEntry[]>(none),
  print_file: declare<
    { filePath: string; printer?: string | null; copies: number; range?: string; grayscale: boolean },
    string
  >({ filePath: "text", printer: "optional text", copies: "u32", range: "optional text", grayscale: "flag" }),
  write_export_file: declare<{ path: string; data: Uint8Array }, null>({ path: "text", data: "bytes" }),
  list_user_words: declare<NoArguments, UserWordLists>(none),
  add_user_word: declare<{ category: string; word: string }, null>({ category: "text", word: "text" }),
  open_user_words_folder: declare<NoArguments, null>(none),
  upload_user_words: declare<NoArguments, WordUploadResult>(none),
  mcp_status: declare<NoArguments, McpStatus>(none),
  mcp_set_enabled: declare<{ enabled: boolean }, McpStatus>({ enabled: "flag" }),
  mcp_set_port: declare<{ port: number }, McpStatus>({ port: "u16" }),
  mcp_regenerate_token: declare<NoArguments, McpStatus>(none),
  // The answer goes as the raw bytes of its JSON text, which the host reads once.
  mcp_respond: declare<{ id: number; ok: boolean; result: Uint8Array; heldText?: string }, null>(
    { id: "u64", ok: "flag", result: "any JSON", heldText: "optional text" },
    { payload: "result" },
  ),
  check_update: declare<NoArguments, UpdateCheckResult>(none),
  get_ai_settings: declare<NoArguments, unknown>(none, { external: aiSettings }),
  set_ai_settings: declare<{ provider: string; apiKey: string; model: string }, unknown>(
    { provider: "text", apiKey: "text", model: "text" },
    { external: aiSettings },
  ),
  clear_ai_key: declare<NoArguments, unknown>(none, { external: aiSettings }),
  desktop_ai: declare<{ body: unknown }, unknown>({ body: "any JSON" }, { external: aiSettings }),
  desktop_account: declare<{ action: string }, unknown>({ action: "text" }, { external: aiSettings }),
} satisfies Record<string, CommandDeclaration>;

type CommandName = keyof typeof hostCommandTable;
type Shape<N extends CommandName> = NonNullable<(typeof hostCommandTable)[N]["shape"]>;
type CommandArgs<N extends CommandName> = Shape<N>["args"];
type CommandAnswer<N extends CommandName> = Shape<N>["answer"];

type Call<N extends CommandName> =
  NoArguments extends CommandArgs<N>
    ? (args?: CommandArgs<N>) => Promise<CommandAnswer<N>>
    : (args: CommandArgs<N>) => Promise<CommandAnswer<N>>;

/** Sends one call: a payload argument holding bytes goes as the raw body. */
function send(name: CommandName, args: Record<string, unknown> | undefined): Promise<unknown> {
  const payload = (hostCommandTable[name] as CommandDeclaration).payload;
  const bytes = payload && args ? args[payload] : undefined;
  // isView, not instanceof: bytes made in another realm (a worker, a test's TextEncoder) count too.
  if (ArrayBuffer.isView(bytes)) {
    const rest = { ...args };
    delete rest[payload!];
    return invoke(name, bytes as Uint8Array, { args: rest });
  }
  return invoke(name, args);
}

/** The host's commands, each called by its name with its declared arguments. */
export const host = Object.fromEntries(
  Object.keys(hostCommandTable).map((name) => [name, (args?: Record<string, unknown>) => send(name as CommandName, args)]),
) as unknown as { readonly [N in CommandName]: Call<N> };
