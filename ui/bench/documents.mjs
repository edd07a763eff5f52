// Benchmark of the document store on a generated 500-page, 5,000-frame Urdu document, run in
// Chromium: load and normalise, serialise, and the heap held by 100 typing steps of history.
// Usage (in ui/): node bench/documents.mjs
import { join } from "node:path";
import { uiRoot } from "./browser.mjs";
import { runPage } from "./runPage.mjs";

await runPage(join(uiRoot, "bench/documentsPage.ts"), { jsFlags: "--expose-gc" });
