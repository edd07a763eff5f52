/**
 * The command registry: every action of the editor, read by the menus, the toolbar, tooltips,
 * help and the global key handler. Labels, hints, shortcuts and flags are fixed in
 * commandTable.ts; the part of the editor that owns a command attaches its body once, when
 * its module loads:
 *
 *   attachCommand("file.save", { run: () => saveDocument(), enabled: () => …, checked: () => … });
 *
 * Shared enabled tests that the table names in `when` are provided once by their owner:
 *
 *   provideSharedTests({ hasTextSelection: () => …, canFormatText: () => … });
 *
 * A command is disabled until its body is attached and while a shared test it needs is not
 * provided, so nothing ever looks as if it works before it does. Attaching again replaces.
 */
import { isDesktop } from "../hostCalls";
import { commandSpecs, type CommandSpec, type SharedTestName } from "./commandTable";

export interface CommandBody {
  run: () => unknown;
  /** Absent means enabled whenever the shared test of the table allows. */
  enabled?: () => boolean;
  /** For toggles and choices: menus show a check mark while it is true. */
  checked?: () => boolean;
}

export interface Command extends CommandSpec {
  run?: () => unknown;
  enabled?: () => boolean;
  checked?: () => boolean;
}

type ProvidedTestName = Exclude<SharedTestName, "desktopOnly" | "never">;

const sharedTests: Partial<Record<ProvidedTestName, () => boolean>> = {};

export const CommandRegistry: ReadonlyMap<string, Command> = new Map(
  commandSpecs.map((spec) => [spec.id, { ...spec }] as const),
);

export function getCommand(id: string): Command | undefined {
  return CommandRegistry.get(id);
}

export function attachCommand(id: string, body: CommandBody): void {
  const command = CommandRegistry.get(id) as Command | undefined;
  if (!command) throw new Error(`Unknown command “${id}”.`);
  Object.assign(command, { run: body.run, enabled: body.enabled, checked: body.checked });
}

export function provideSharedTests(tests: Partial<Record<ProvidedTestName, () => boolean>>): void {
  Object.assign(sharedTests, tests);
}

function sharedTestHolds(name: SharedTestName | undefined): boolean {
  if (name === undefined) return true;
  if (name === "never") return false;
  if (name === "desktopOnly") return isDesktop();
  return sharedTests[name]?.() ?? false;
}

export function isCommandEnabled(id: string): boolean {
  const command = CommandRegistry.get(id);
  if (!command?.run) return false;
  try {
    return sharedTestHolds(command.when) && (command.enabled?.() ?? true);
  } catch {
    return false;
  }
}

export function isCommandChecked(id: string): boolean {
  try {
    return CommandRegistry.get(id)?.checked?.() ?? false;
  } catch {
    return false;
  }
}

/** Runs the command when it is enabled; its own failures are reported by its owner. */
export function runCommand(id: string): void {
  if (!isCommandEnabled(id)) return;
  void CommandRegistry.get(id)!.run!();
}
