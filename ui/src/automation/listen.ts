// The editor's end of the automation relay: the host hands each tool call to the window as
// "mcp-call" and waits for the answer through mcp_respond.
import { isRecord } from "../documents/model";
import { errorText } from "../errors";
import { listen } from "../host/event";
import { invokeHost, isDesktop } from "../hostCalls";
import type { ToolArgs } from "./args";
import { toolHandlers } from "./handlers";

export interface McpCallEvent {
  id: number;
  tool: string;
  args: unknown;
}

function respond(id: number, ok: boolean, result: unknown): Promise<unknown> {
  return invokeHost("mcp_respond", { id, ok, result });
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
