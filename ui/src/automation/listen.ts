// The editor's end of the automation relay: the host hands each tool call to the window as
// "mcp-call" and waits for the answer through mcp_respond.
import { isRecord } from "../documents/model";
import { errorText } from "../errors";
import { host } from "../host/commands";
import { listen } from "../host/event";
import { isDesktop } from "../hostCalls";
import type { ToolArgs } from "./args";
import { toolHandlers } from "./handlers";
import { HeldTextAnswer } from "./heldTextAnswer";

export interface McpCallEvent {
  id: number;
  tool: string;
  args: unknown;
}

const encoder = new TextEncoder();

// Lone surrogates become U+FFFD, as the bridge makes them in every call's arguments.
function wellFormed(text: string): string {
  return (text as unknown as { toWellFormed(): string }).toWellFormed();
}

/** The answer travels as the raw bytes of its JSON text, which the host reads once. */
function encodeAnswer(result: unknown): Uint8Array {
  // A text answer, the large kind (a document's whole text), is encoded without a replacer called
  // for it.
  const text =
    typeof result === "string"
      ? JSON.stringify(wellFormed(result))
      : JSON.stringify(result, (_key, value: unknown) => (typeof value === "string" ? wellFormed(value) : value));
  return encoder.encode(text);
}

function respond(id: number, ok: boolean, result: unknown): Promise<unknown> {
  if (result instanceof HeldTextAnswer) {
    const pieces = encodeAnswer([result.before, result.after]);
    return host.mcp_respond({ id, ok, result: pieces, heldText: result.heldName });
  }
  return host.mcp_respond({ id, ok, result: encodeAnswer(result) });
}

/** Carries out one call and answers it; a failure at any step is answered as its sentence. */
export async function answerAutomationCall({ id, tool, args }: McpCallEvent): Promise<void> {
  const argumentObject: ToolArgs = isRecord(args) ? args : {};
  try {
    if (!Object.hasOwn(toolHandlers, tool)) throw new Error(`Unknown tool: ${tool}`);
    const value = await toolHandlers[tool](argumentObject);
    await respond(id, true, value ?? null);
  } catch (error) {
    const message = error instanceof Error ? error.message : errorText(error);
    await respond(id, false, message).catch(() => undefined);
  }
}

/** Starts listening for tool calls (on the desktop only); answers the function that stops it. */
export function listenAutomationCalls(): () => void {
  if (!isDesktop()) return () => undefined;
  let stop: (() => void) | undefined;
  let stopped = false;
  // Each call runs at once; an asynchronous one does not hold up those that follow.
  listen<McpCallEvent>("mcp-call", (event) => void answerAutomationCall(event.payload)).then(
    (unlisten) => (stopped ? unlisten() : (stop = unlisten)),
    () => undefined,
  );
  return () => {
    stopped = true;
    stop?.();
  };
}
