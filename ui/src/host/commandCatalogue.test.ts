// The page's command table against the catalogue the host's build writes: both name the same
// commands with the same arguments, kinds, payloads and answers; every command the page does not
// call says who does, and every other one has a caller; outside this folder nothing calls the
// host by a command's name.
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join, relative, resolve } from "node:path";
import { describe, expect, it } from "vitest";
import { readHostBuildJson } from "../testing/hostBuild";
import { hostCommandTable, type CommandDeclaration } from "./commands";

interface CatalogueCommand {
  name: string;
  arguments: { key: string; type: string; payload: boolean }[];
  answer: "json" | "bytes";
}

const hostCommands = readHostBuildJson<CatalogueCommand[]>("host/command_catalogue.json");
const pageCommands = hostCommandTable as Record<string, CommandDeclaration>;

const sourceFolder = resolve(__dirname, "..");

function sourceFiles(folder: string): string[] {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    if (statSync(path).isDirectory()) return sourceFiles(path);
    return /\.tsx?$/.test(name) && !/\.test\.tsx?$|\.testkit\.ts$/.test(name) ? [path] : [];
  });
}

const sources = sourceFiles(sourceFolder)
  .filter((path) => !path.startsWith(join(sourceFolder, "testing")))
  .map((path) => ({ path: relative(sourceFolder, path), text: readFileSync(path, "utf8") }));

function escaped(text: string): string {
  return text.replace(/[|\\^$.*+?()[\]{}]/g, "\\$&");
}

function callers(name: string): string[] {
  const call = new RegExp(`\\bhost(?:\\.${escaped(name)}|\\[\\s*"${escaped(name)}"\\s*\\])\\s*\\(`);
  return sources.filter(({ path, text }) => path !== join("host", "commands.ts") && call.test(text)).map(({ path }) => path);
}

describe("the page's command table", () => {
  it("declares the host's commands, no more and no fewer", () => {
    expect(Object.keys(pageCommands).sort()).toEqual(hostCommands.map((command) => command.name).sort());
  });

  it.each(hostCommands.map((command) => [command.name, command] as const))(
    "%s: the same arguments in the same order, payload and answer",
    (name, command) => {
      const page = pageCommands[name];
      expect(Object.entries(page.arguments)).toEqual(command.arguments.map((argument) => [argument.key, argument.type]));
      expect(page.payload ?? null).toBe(command.arguments.find((argument) => argument.payload)?.key ?? null);
      expect(page.answer).toBe(command.answer);
    },
  );

  it.each(Object.entries(pageCommands).map(([name, declaration]) => [name, declaration.external ?? null] as const))(
    "%s has a caller in the page exactly when no one else calls it",
    (name, external) => {
      if (external === null) expect(callers(name)).not.toEqual([]);
      else expect(callers(name)).toEqual([]);
    },
  );

  it("is the only way to the host outside this folder", () => {
    const byName = /\b(?:invoke|invokeHost)\s*(?:<[^(]*>)?\(|__VARQEL__/;
    const offenders = sources
      .filter(({ path, text }) => !path.startsWith(join("host", "/")) && byName.test(text))
      .map(({ path }) => path);
    expect(offenders).toEqual([]);
  });
});
