// Benchmark of find-as-you-type over 200 Urdu pages and of Roman → Urdu over a 5,000-word frame,
// each beside its anchor measured in the same run.
// Usage (in ui/, after scripts/gather-dictionaries): node bench/textTools.mjs
import { join } from "node:path";
import { uiRoot } from "./browser.mjs";
import { runPage } from "./runPage.mjs";

await runPage(join(uiRoot, "bench/textToolsPage.ts"));
