import { afterEach, describe, expect, it, vi } from "vitest";
import { hasHostBridge, invoke, type HostBridge, type HostEventHandler } from "./bridge";
import { closeRequestedEvent, onCloseRequested } from "./window";

// A bridge that records calls and lets the test deliver host events.
function installBridge(answers: Record<string, unknown> = {}) {
  const calls: Array<[string, unknown]> = [];
  const handlers = new Map<string, HostEventHandler>();
  const bridge: HostBridge = {
    invoke: vi.fn(async (command: string, args?: unknown) => {
      calls.push([command, args]);
      return answers[command] ?? null;
    }),
    listen: vi.fn(async (event: string, handler: HostEventHandler) => {
      handlers.set(event, handler);
      return 1;
    }),
    unlisten: vi.fn(async () => {}),
  };
  window.__VARQEL__ = bridge;
  const emit = async (event: string) => {
    handlers.get(event)?.({ event, id: 1, payload: null });
    await new Promise((resolve) => setTimeout(resolve, 0));
  };
  return { calls, emit };
}

afterEach(() => {
  delete window.__VARQEL__;
});

describe("the host bridge", () => {
  it("is absent in the Web edition, where calls fail with a sentence", async () => {
    expect(hasHostBridge()).toBe(false);
    await expect(invoke("log_error", {})).rejects.toThrow("This needs the Varqel desktop program.");
  });

  it("hands byte answers over as a Uint8Array and JSON answers unchanged", async () => {
    installBridge({ read_text_file: new Uint8Array([1, 2, 255]).buffer, document_exists: true });
    expect(hasHostBridge()).toBe(true);
    expect(await invoke("read_text_file", { path: "/a.txt" })).toEqual(new Uint8Array([1, 2, 255]));
    expect(await invoke("document_exists", { path: "/a.vqm" })).toBe(true);
  });
});

describe("onCloseRequested", () => {
  it.each([
    { prevent: false, destroyed: true },
    { prevent: true, destroyed: false },
  ])("destroys the window after the handler unless it prevents it (prevent: $prevent)", async ({ prevent, destroyed }) => {
    const { calls, emit } = installBridge();
    const seen: string[] = [];
    await onCloseRequested(async (event) => {
      seen.push("asked");
      if (prevent) event.preventDefault();
    });
    await emit(closeRequestedEvent);
    expect(seen).toEqual(["asked"]);
    expect(calls.some(([command]) => command === "plugin:window|destroy")).toBe(destroyed);
  });
});
