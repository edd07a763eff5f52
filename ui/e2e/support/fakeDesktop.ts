// A scripted stand-in for the desktop host's bridge, injected before the page's own scripts so
// the page takes its desktop paths. Each test says what every command answers and reads back
// the calls the page made.
import type { Page } from "playwright-core";

export type FakeAnswer =
  | { result: unknown }
  | { error: string }
  // Raw bytes fetched from the page's own origin (a font file, say), answered as an ArrayBuffer.
  | { bytesFrom: string };

export type FakeAnswers = Record<string, FakeAnswer>;

export interface FakeHostCall {
  command: string;
  args: unknown;
}

interface FakeHostState {
  answers: FakeAnswers;
  calls: FakeHostCall[];
  listeners: Map<string, Map<number, (event: { event: string; id: number; payload: unknown }) => void>>;
  nextListenerId: number;
}

declare global {
  interface Window {
    __fakeHost?: FakeHostState;
  }
}

export async function installFakeDesktop(page: Page, answers: FakeAnswers): Promise<void> {
  await page.addInitScript((initial: FakeAnswers) => {
    const state: FakeHostState = { answers: initial, calls: [], listeners: new Map(), nextListenerId: 1 };
    window.__fakeHost = state;
    window.__VARQEL__ = {
      async invoke(command, args) {
        // Recorded as the host receives it: byte arrays as arrays of numbers.
        const asNumbers = (_key: string, value: unknown) => (value instanceof Uint8Array ? Array.from(value) : value);
        state.calls.push({ command, args: args === undefined ? null : JSON.parse(JSON.stringify(args, asNumbers)) });
        const answer = state.answers[command];
        if (!answer) throw `Command ${command} not found`;
        if ("error" in answer) throw answer.error;
        if ("bytesFrom" in answer) return (await fetch(answer.bytesFrom)).arrayBuffer();
        return answer.result;
      },
      async listen(event, handler) {
        const id = state.nextListenerId++;
        if (!state.listeners.has(event)) state.listeners.set(event, new Map());
        state.listeners.get(event)!.set(id, handler);
        return id;
      },
      async unlisten(event, id) {
        state.listeners.get(event)?.delete(id);
      },
    };
  }, answers);
}

export function fakeHostCalls(page: Page): Promise<FakeHostCall[]> {
  return page.evaluate(() => window.__fakeHost!.calls);
}

export function setFakeHostAnswer(page: Page, command: string, answer: FakeAnswer): Promise<void> {
  return page.evaluate(([name, value]) => {
    window.__fakeHost!.answers[name] = value;
  }, [command, answer] as const);
}

/** Delivers a host event to every listener the page registered for it. */
export function emitFakeHostEvent(page: Page, event: string, payload: unknown): Promise<void> {
  return page.evaluate(
    ([name, data]) => {
      for (const [id, handler] of window.__fakeHost!.listeners.get(name) ?? []) handler({ event: name, id, payload: data });
    },
    [event, payload] as const,
  );
}
