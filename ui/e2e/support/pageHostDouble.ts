// The desktop host stood in for by the test host double (src/testing/hostDouble.ts), bundled for
// the page and installed before the page's own scripts so the page takes its desktop paths. Each
// test scripts what the commands it needs answer and reads back the calls as the host decoded them.
import type { Page } from "playwright-core";
import type { HostCall, HostDouble } from "../../src/testing/hostDouble";
import { bundleModule } from "./bundle";

export type ScriptedAnswer =
  | { result: unknown }
  // Raw bytes fetched from the page's own origin (a font file, say).
  | { bytesFrom: string };

export type HostAnswers = Record<string, ScriptedAnswer>;

declare global {
  interface Window {
    VarqelHostDouble?: typeof import("../../src/testing/hostDouble");
    __hostDouble?: HostDouble;
  }
}

// Bundled once for all the pages of a test file.
let doubleScript: Promise<string> | undefined;

function hostDoubleScript(): Promise<string> {
  doubleScript ??= bundleModule("src/testing/hostDouble.ts", "VarqelHostDouble");
  return doubleScript;
}

export async function installPageHostDouble(page: Page, answers: HostAnswers): Promise<void> {
  // An init script runs in a scope of its own: the bundle's global is put on the window.
  await page.addInitScript({ content: `${await hostDoubleScript()}\nwindow.VarqelHostDouble = VarqelHostDouble;` });
  await page.addInitScript((initial: HostAnswers) => {
    const double = window.VarqelHostDouble!.installHostDouble();
    window.__hostDouble = double;
    for (const [command, answer] of Object.entries(initial)) {
      double.answer(command, async () => {
        if ("bytesFrom" in answer) return (await fetch(answer.bytesFrom)).arrayBuffer();
        return answer.result;
      });
    }
  }, answers);
}

/** The page's calls as the host decoded them, bytes as arrays of numbers. */
export function pageHostCalls(page: Page): Promise<HostCall[]> {
  return page.evaluate(() =>
    window.__hostDouble!.calls.map(({ command, args }) => ({
      command,
      args: Object.fromEntries(
        Object.entries(args).map(([key, value]) => [key, value instanceof Uint8Array ? Array.from(value) : value]),
      ),
    })),
  );
}
