// Benchmark of Spell Check on a 200-page Urdu document in Chromium: F7 to marks painted and one
// live re-mark, against walking the same editors and splitting their words unchecked; Urdu
// suggestions against nspell's suggestions for an English word of the same length.
// Usage (in ui/, after scripts/gather-dictionaries): node bench/spelling.mjs
import { join } from "node:path";
import { uiRoot } from "./browser.mjs";
import { runPage } from "./runPage.mjs";

await runPage(join(uiRoot, "bench/spellingPage.ts"));
