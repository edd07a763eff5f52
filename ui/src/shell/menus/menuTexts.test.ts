import { describe, expect, it } from "vitest";
import { commandTooltip, tooltipWithShortcut } from "../commandTooltip";
import { typedFontSize } from "../toolbar/FontSizeBox";
import { customChoiceLabel, letterSpacingChoices, lineSpacingChoices } from "./dataMenus";

describe("texts the menus and toolbar show", () => {
  it.each([
    ["file.save", "Save (Ctrl+S) — Save this document"],
    ["file.open", "Open (Ctrl+O) — Open a saved Varqel document (.vqm)"],
    ["edit.copyAll", "Copy All — Copy all the text of the document (every page and text box) to the clipboard, to paste into another text box or program"],
    ["edit.redo", "Redo (Ctrl+Y) — Redo the change you undid"],
    ["no.such", ""],
  ])("the tooltip of %s reads %s", (id, tip) => {
    expect(commandTooltip(id)).toBe(tip);
  });

  it("adds a command's shortcut to a text only when it has one", () => {
    expect(tooltipWithShortcut("Increase font size", "format.fontBigger")).toBe("Increase font size (Ctrl+Shift+.)");
    expect(tooltipWithShortcut("Copy everything", "edit.copyAll")).toBe("Copy everything");
  });

  it.each([
    [1.7, lineSpacingChoices, "", "Custom…"],
    [1.5, lineSpacingChoices, "", "Custom…"],
    [1.8, lineSpacingChoices, "", "Custom (1.8)…"],
    [1.1500001, lineSpacingChoices, "", "Custom…"],
    [3.5, letterSpacingChoices, " px", "Custom (3.5 px)…"],
    [2, letterSpacingChoices, " px", "Custom…"],
  ])("a spacing of %s is labelled by its custom row as %s", (value, choices, unit, label) => {
    expect(customChoiceLabel(value, choices, unit)).toBe(label);
  });

  it.each([
    ["1000", 400],
    ["7", 8],
    ["12.5", 12.5],
    ["12.5.3", null],
    ["", null],
    ["0", null],
    [".", null],
  ])("the size field reads %j as %s", (typed, size) => {
    expect(typedFontSize(typed)).toBe(size);
  });
});
