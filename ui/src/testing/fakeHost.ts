// Installs a scripted desktop bridge on the jsdom window for unit tests of host paths.
import { vi } from "vitest";

export type FakeCommand = (args: unknown) => unknown;

export function installFakeHost(commands: Record<string, FakeCommand>) {
  const invoke = vi.fn(async (command: string, args?: unknown) => {
    const handler = commands[command];
    if (!handler) throw `Command ${command} not found`;
    return handler(args);
  });
  window.__VARQEL__ = { invoke, listen: vi.fn(async () => 1), unlisten: vi.fn(async () => undefined) };
  return invoke;
}

export function removeFakeHost(): void {
  delete window.__VARQEL__;
}
