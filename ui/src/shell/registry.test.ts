import { describe, expect, it, vi } from "vitest";
import { installHostDouble } from "../testing/hostDouble";
import { commandSpecs } from "./commandTable";
import { attachCommand, CommandRegistry, getCommand, isCommandChecked, isCommandEnabled, provideSharedTests, runCommand } from "./registry";
import { keySpecsForPlatform } from "./shortcutKeys";

const keyPattern = /^((Mod|Ctrl|Alt|Shift|Meta)\+)*([A-Z0-9=\-.,\\[\]/;'`]|Delete|Backspace|Enter|Escape|Space|F\d+)$/;

describe("the command table", () => {
  it("holds 103 distinct dotted ids of the known groups, in menu order", () => {
    expect(CommandRegistry.size).toBe(103);
    expect(commandSpecs.map((spec) => spec.id)).toEqual([...CommandRegistry.keys()]);
    for (const id of CommandRegistry.keys()) expect(id).toMatch(/^(file|edit|view|insert|format|tools|help)\.[a-zA-Z]+$/);
    expect([...CommandRegistry.keys()].slice(0, 5)).toEqual([
      "file.templateGhazal",
      "file.templateNazm",
      "file.templateTarkeeb",
      "file.templateAzad",
      "file.new",
    ]);
    expect([...CommandRegistry.keys()].at(-1)).toBe("help.about");
  });

  it("writes every shortcut in the key-spec grammar, on both platforms", () => {
    for (const spec of commandSpecs) {
      expect(spec.label, spec.id).not.toBe("");
      expect(spec.hint, spec.id).not.toMatch(/^\s|\s$/);
      for (const platform of ["mac", "linux"] as const)
        for (const key of keySpecsForPlatform(spec.keys, platform)) expect(key, spec.id).toMatch(keyPattern);
    }
  });

  it.each([
    ["file.save", "Save", "Save this document", "Mod+S"],
    ["file.open", "Open…", "Open a saved Varqel document (.vqm)", "Mod+O"],
    ["insert.page", "New Page", "Add a new page at the end of the document", "Mod+Enter"],
    ["format.clear", "Clear Formatting", "Remove bold, colours, highlight and paragraph styling from the selection", "Mod+\\"],
    ["tools.spellCheck", "Spell Check", "Mark misspelt Urdu and English words — the selected text, or all text boxes (run again to turn the marks off)", "F7"],
  ])("%s reads %s", (id, label, hint, keys) => {
    expect(getCommand(id)).toMatchObject({ label, hint, keys });
  });

  it("builds the picture hint from the picture size limit", () => {
    expect(getCommand("tools.shrinkPictures")!.hint).toBe(
      "Make every picture in the document at most 2400 pixels across, so the file stays small — still sharp enough for printing. Undo brings the originals back.",
    );
  });
});

describe("enabled and checked", () => {
  it("keeps a command disabled until its owner attaches a body", () => {
    expect(isCommandEnabled("help.topics")).toBe(false);
    const run = vi.fn();
    attachCommand("help.topics", { run });
    expect(isCommandEnabled("help.topics")).toBe(true);
    runCommand("help.topics");
    expect(run).toHaveBeenCalledOnce();
  });

  it("counts an unknown id, a throwing test and a missing shared test as disabled", () => {
    expect(getCommand("file.nothing")).toBeUndefined();
    expect(isCommandEnabled("file.nothing")).toBe(false);
    attachCommand("help.about", { run: () => {}, enabled: () => { throw new Error("broken"); } });
    expect(isCommandEnabled("help.about")).toBe(false);
    attachCommand("edit.cut", { run: () => {} });
    expect(isCommandEnabled("edit.cut")).toBe(false);
    provideSharedTests({ hasTextSelection: () => true });
    expect(isCommandEnabled("edit.cut")).toBe(true);
    expect(() => attachCommand("file.nothing", { run: () => {} })).toThrow("Unknown command “file.nothing”.");
  });

  it("never enables the switched-off features, and desktop-only ones only on the desktop", () => {
    for (const id of ["view.assistant", "insert.ocr", "help.mcp", "format.fonts", "tools.openWords", "tools.sendWords"])
      attachCommand(id, { run: () => {} });
    for (const id of ["view.assistant", "insert.ocr", "help.mcp", "format.fonts", "tools.openWords", "tools.sendWords"])
      expect(isCommandEnabled(id), id).toBe(false);
    const double = installHostDouble();
    try {
      expect(isCommandEnabled("help.mcp")).toBe(true);
      expect(isCommandEnabled("view.assistant")).toBe(false);
    } finally {
      double.uninstall();
    }
  });

  it("does not run a disabled command, and reads check marks safely", () => {
    const run = vi.fn();
    attachCommand("format.kashida", { run, enabled: () => false, checked: () => true });
    runCommand("format.kashida");
    expect(run).not.toHaveBeenCalled();
    expect(isCommandChecked("format.kashida")).toBe(true);
    attachCommand("format.kashida", { run, checked: () => { throw new Error("x"); } });
    expect(isCommandChecked("format.kashida")).toBe(false);
  });
});
