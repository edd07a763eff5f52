// Turning failures into text, logging them through the host, and the user-facing message.
import { host } from "./host/commands";
import { isDesktop } from "./hostCalls";

export function errorText(value: unknown): string {
  if (value instanceof Error) {
    const head = `${value.name}: ${value.message}`;
    return value.stack ? `${head}\n${value.stack}` : head;
  }
  if (typeof value === "string") return value;
  try {
    const json = JSON.stringify(value);
    if (json !== undefined) return json;
  } catch {
    // Cyclic or otherwise unserialisable: fall through to the plain conversion.
  }
  return String(value);
}

/** Logs under `source`; answers the error log's path on the desktop, else null. Never rejects. */
export async function logError(source: string, error: unknown): Promise<string | null> {
  console.error(`[${source}]`, error);
  if (!isDesktop()) return null;
  try {
    const message = `(local time ${new Date().toLocaleString()}) ${errorText(error)}`;
    return await host.log_error({ source, message });
  } catch {
    return null;
  }
}

const logFileAtEnd = /[/\\]vqr_error\.log$/i;

/** The message, plus where the details were saved when the host logged them. */
export async function composeErrorMessage(message: string, source: string, error: unknown): Promise<string> {
  const logPath = await logError(source, error);
  if (!logPath) return message;
  const folder = logPath.replace(logFileAtEnd, "");
  return `${message} The details were saved in vqr_error.log (${folder}).`;
}

let handlersInstalled = false;

export function installErrorHandlers(): void {
  if (handlersInstalled || typeof window === "undefined") return;
  handlersInstalled = true;
  window.addEventListener("error", (event: ErrorEvent) => {
    const where = [event.filename, event.lineno, event.colno].join(":");
    void logError("uncaught", event.error ?? `${event.message} (${where})`);
  });
  window.addEventListener("unhandledrejection", (event: PromiseRejectionEvent) => {
    void logError("unhandled-promise", event.reason);
  });
}
