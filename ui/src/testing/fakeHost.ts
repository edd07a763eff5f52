// Installs a scripted desktop bridge on the jsdom window for unit tests of host paths.
import { vi } from "vitest";

export type FakeCommand = (args: unknown) => unknown;

export function installFakeHost(commands: Record<string, FakeCommand>) {
  const invoke = vi.fn(async (command: string, args?: unknown, options?: { args?: Record<string, unknown> }) => {
    const handler = commands[command];
    if (!handler) throw `Command ${command} not found`;
    // A byte payload comes with its other named arguments beside it, as in the real bridge.
    return handler(args instanceof Uint8Array ? { ...options?.args, data: args } : args);
  });
  window.__VARQEL__ = { invoke, listen: vi.fn(async () => 1), unlisten: vi.fn(async () => undefined) };
  return invoke;
}

export function removeFakeHost(): void {
  delete window.__VARQEL__;
}
