// The bodies of the Edit and Format commands that act on text in place or on the selected frame.
import { promptNumber, type NumberRequest } from "../documents/files/numberPrompt";
import { defaultLineHeight } from "../documents/model";
import { attachCommand, provideSharedTests } from "../shell/registry";
import { showToast } from "../toast";
import { copyAllText, copySelection, cutSelection, deleteSelection, pasteFromClipboard, selectAllText } from "./clipboard";
import {
  canDelete,
  canFormatText,
  canRotateFrame,
  canUseUrduTools,
  getSelectedTextFrame,
  hasTextSelection,
  hasTextTarget,
  isTextFrameSelected,
  selectedFrame,
} from "./commandConditions";
import { rotateSelectedFrame, stepFontSize, updateSelectedTextFrame } from "./frameFormat";
import {
  alignParagraphs,
  changeIndent,
  getCaretDirection,
  isJustifyAll,
  justifyAllLines,
  setParagraphDirection,
  toggleList,
  type ParagraphAlign,
} from "./paragraphs";
import { clearFormatting, insertTextAtCaret, removeAerab, removeKashida, toggleTextStyle } from "./textFormat";

export const indentStep = 24;

/** Asks for a number with the selected text frame's current value and gives the answer to that field. */
async function askFrameSpacing(field: "lineHeight" | "letterSpacing", request: Omit<NumberRequest, "value">, fallback: number) {
  const frame = getSelectedTextFrame();
  if (!frame) return;
  const value = await promptNumber({ ...request, value: frame[field] || fallback });
  if (value !== null) updateSelectedTextFrame({ [field]: value });
}

export const askLineSpacing = () =>
  askFrameSpacing(
    "lineHeight",
    {
      title: "Line Spacing",
      label: "Line spacing",
      unit: "× font size",
      min: 0.8,
      max: 5,
      step: 0.05,
      hint: "Gap between lines as a multiple of the font size. Nastaliq usually looks best between 1.5 and 2.",
    },
    defaultLineHeight,
  );

export const askLetterSpacing = () =>
  askFrameSpacing(
    "letterSpacing",
    {
      title: "Letter Spacing",
      label: "Letter spacing",
      unit: "px",
      min: -5,
      max: 40,
      step: 0.5,
      hint: "Extra space between characters. Keep 0 for Urdu and Arabic — spacing can break the letter joins.",
    },
    0,
  );

export function removeKashidaCommand(): void {
  const count = removeKashida();
  if (count === null) return;
  if (count === 0) showToast("There is no typed kashida (ـ) to remove.", "info");
  else showToast(`${count} kashida ${count === 1 ? "character" : "characters"} removed.`, "info");
}

const alignCommands: [string, ParagraphAlign][] = [
  ["format.alignRight", "right"],
  ["format.alignCenter", "center"],
  ["format.alignLeft", "left"],
  ["format.justify", "justify"],
];

export function attachEditCommands(): void {
  provideSharedTests({
    hasTextSelection,
    isTextFrameSelected,
    canRotateFrame,
    canFormatText,
    hasTextTarget,
    canDelete,
    canUseUrduTools,
  });

  attachCommand("edit.cut", { run: cutSelection });
  attachCommand("edit.copy", { run: copySelection });
  attachCommand("edit.paste", { run: pasteFromClipboard });
  attachCommand("edit.delete", { run: deleteSelection });
  attachCommand("edit.copyAll", { run: copyAllText });
  attachCommand("edit.selectAll", { run: selectAllText });

  attachCommand("format.bold", { run: () => toggleTextStyle("bold") });
  attachCommand("format.italic", { run: () => toggleTextStyle("italic") });
  attachCommand("format.underline", { run: () => toggleTextStyle("underline") });
  attachCommand("format.fontBigger", { run: () => stepFontSize(1) });
  attachCommand("format.fontSmaller", { run: () => stepFontSize(-1) });

  for (const [id, align] of alignCommands) attachCommand(id, { run: () => alignParagraphs(align) });
  attachCommand("format.justifyAll", { run: justifyAllLines, checked: isJustifyAll });
  attachCommand("format.bullets", { run: () => toggleList(false) });
  attachCommand("format.numbering", { run: () => toggleList(true) });
  attachCommand("format.indent", { run: () => changeIndent(indentStep) });
  attachCommand("format.outdent", { run: () => changeIndent(-indentStep) });

  attachCommand("format.rotateRight", { run: () => rotateSelectedFrame(90) });
  attachCommand("format.rotateLeft", { run: () => rotateSelectedFrame(-90) });
  attachCommand("format.rotateReset", { run: () => rotateSelectedFrame(), enabled: () => (selectedFrame()?.rotation ?? 0) !== 0 });

  for (const dir of ["rtl", "ltr"] as const) {
    const suffix = dir === "rtl" ? "Rtl" : "Ltr";
    attachCommand(`format.dir${suffix}`, {
      run: () => updateSelectedTextFrame({ dir }),
      checked: () => getSelectedTextFrame()?.dir === dir,
    });
    attachCommand(`format.para${suffix}`, { run: () => setParagraphDirection(dir), checked: () => getCaretDirection() === dir });
  }
  attachCommand("format.lineSpacingCustom", { run: askLineSpacing });
  attachCommand("format.letterSpacingCustom", { run: askLetterSpacing });

  attachCommand("insert.ornateOpen", { run: () => insertTextAtCaret("﴾") });
  attachCommand("insert.ornateClose", { run: () => insertTextAtCaret("﴿") });
  attachCommand("format.removeAerab", { run: removeAerab });
  attachCommand("format.removeKashida", { run: removeKashidaCommand });
  attachCommand("format.clear", { run: clearFormatting });
}
