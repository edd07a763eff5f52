// Reads a file the host's build writes for the user interface's tests (under the build folder's
// generated/), failing with what to do when the host was not built.
import { existsSync, readFileSync } from "node:fs";
import { resolve } from "node:path";

const buildFolder = process.env.VARQEL_BUILD_DIR ?? resolve(__dirname, "../../../build");

export function readHostBuildJson<T>(relativePath: string): T {
  const path = resolve(buildFolder, "generated", relativePath);
  if (!existsSync(path)) throw new Error(`build the host first: ${path} is missing`);
  return JSON.parse(readFileSync(path, "utf8")) as T;
}
