// Serves the dictionaries to tests: the gathered files of public/dict, or a small list given
// in the test, with a status per path.
import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { vi } from "vitest";

// Tests run from ui/.
const dictFolder = resolve("public/dict") + "/";

export function serveDictionaries(overrides: Record<string, string | number> = {}): void {
  vi.stubGlobal("fetch", async (url: string) => {
    const name = url.replace(/^\/dict\//, "");
    const override = overrides[url];
    if (typeof override === "number") return new Response("", { status: override });
    const body = override ?? readFileSync(dictFolder + name, "utf8");
    return new Response(body, { status: 200 });
  });
}

/** A fresh copy of the spelling modules, with no word list loaded yet. */
export async function freshSpelling() {
  vi.resetModules();
  const [urdu, english, marks, userWords, addUserWord] = await Promise.all([
    import("./urduWords"),
    import("./englishWords"),
    import("./findMisspellings"),
    import("./userWords"),
    import("./addUserWord"),
  ]);
  return { ...urdu, ...english, ...marks, ...userWords, ...addUserWord };
}
