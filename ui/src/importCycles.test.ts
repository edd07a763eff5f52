// The UI's modules must not import each other in a circle at run time: a circle makes the order
// modules start in depend on which one is loaded first, and values read during start-up come
// out undefined. Type-only imports vanish from the built code and are left out.
import { readdirSync, readFileSync } from "node:fs";
import { dirname, join, relative, resolve } from "node:path";
import ts from "typescript";
import { describe, expect, it } from "vitest";

const srcRoot = resolve(__dirname);
const uiRoot = dirname(srcRoot);

function sourceFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return sourceFiles(path);
    return /\.tsx?$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name) && !entry.name.endsWith(".d.ts") ? [path] : [];
  });
}

function resolveModule(from: string, specifier: string, known: Set<string>): string | null {
  if (!specifier.startsWith(".")) return null;
  const base = resolve(dirname(from), specifier);
  for (const candidate of [base, `${base}.ts`, `${base}.tsx`, join(base, "index.ts"), join(base, "index.tsx")]) {
    if (known.has(candidate)) return candidate;
  }
  return null;
}

/** The module specifiers a file imports or re-exports with something left at run time. */
function runtimeImports(fileName: string, text: string): string[] {
  const source = ts.createSourceFile(fileName, text, ts.ScriptTarget.Latest, false);
  const specifiers: string[] = [];
  for (const statement of source.statements) {
    if (ts.isImportDeclaration(statement) && ts.isStringLiteral(statement.moduleSpecifier)) {
      const clause = statement.importClause;
      if (clause?.isTypeOnly) continue;
      const bindings = clause?.namedBindings;
      const onlyTypes =
        !!clause && !clause.name && !!bindings && ts.isNamedImports(bindings) &&
        bindings.elements.length > 0 && bindings.elements.every((element) => element.isTypeOnly);
      if (!onlyTypes) specifiers.push(statement.moduleSpecifier.text);
    } else if (ts.isExportDeclaration(statement) && statement.moduleSpecifier && ts.isStringLiteral(statement.moduleSpecifier)) {
      if (statement.isTypeOnly) continue;
      const clause = statement.exportClause;
      const onlyTypes = !!clause && ts.isNamedExports(clause) && clause.elements.length > 0 &&
        clause.elements.every((element) => element.isTypeOnly);
      if (!onlyTypes) specifiers.push(statement.moduleSpecifier.text);
    }
  }
  return specifiers;
}

/** Sets of two or more modules that import each other in a circle (Tarjan's components). */
function importCycles(graph: Map<string, string[]>): string[][] {
  const index = new Map<string, number>();
  const low = new Map<string, number>();
  const stack: string[] = [];
  const onStack = new Set<string>();
  const cycles: string[][] = [];
  let counter = 0;
  const visit = (node: string) => {
    index.set(node, counter);
    low.set(node, counter);
    counter++;
    stack.push(node);
    onStack.add(node);
    for (const next of graph.get(node) ?? []) {
      if (!index.has(next)) {
        visit(next);
        low.set(node, Math.min(low.get(node)!, low.get(next)!));
      } else if (onStack.has(next)) {
        low.set(node, Math.min(low.get(node)!, index.get(next)!));
      }
    }
    if (low.get(node) !== index.get(node)) return;
    const component: string[] = [];
    let member: string;
    do {
      member = stack.pop()!;
      onStack.delete(member);
      component.push(member);
    } while (member !== node);
    if (component.length > 1 || (graph.get(node) ?? []).includes(node)) cycles.push(component.sort());
  };
  for (const node of [...graph.keys()].sort()) if (!index.has(node)) visit(node);
  return cycles.sort((a, b) => a[0].localeCompare(b[0]));
}

describe("import cycles", () => {
  it("finds circles and leaves type-only imports out", () => {
    const imports = (text: string) => runtimeImports("probe.ts", text);
    const cases: [string, string[]][] = [
      [`import { a } from "./a";`, ["./a"]],
      [`import a from "./a";`, ["./a"]],
      [`import "./a";`, ["./a"]],
      [`import * as a from "./a";`, ["./a"]],
      [`import type { A } from "./a";`, []],
      [`import { type A, type B } from "./a";`, []],
      [`import { type A, b } from "./a";`, ["./a"]],
      [`export { a } from "./a";`, ["./a"]],
      [`export * from "./a";`, ["./a"]],
      [`export type { A } from "./a";`, []],
      [`export { type A } from "./a";`, []],
      [`const a = () => import("./a");`, []],
    ];
    for (const [text, expected] of cases) expect(imports(text), text).toEqual(expected);

    const graph = new Map([
      ["a", ["b"]],
      ["b", ["c"]],
      ["c", ["a", "d"]],
      ["d", []],
      ["e", ["e"]],
      ["f", ["d"]],
    ]);
    expect(importCycles(graph)).toEqual([["a", "b", "c"], ["e"]]);
  });

  it("no circle among the UI's modules", () => {
    const files = sourceFiles(srcRoot);
    const known = new Set(files);
    const graph = new Map<string, string[]>();
    for (const file of files) {
      const targets = runtimeImports(file, readFileSync(file, "utf8"))
        .map((specifier) => resolveModule(file, specifier, known))
        .filter((target): target is string => target !== null);
      graph.set(relative(uiRoot, file), targets.map((target) => relative(uiRoot, target)));
    }
    // each entry names a set of modules, relative to ui/, that import each other in a circle
    expect(importCycles(graph)).toEqual([]);
  });
});
