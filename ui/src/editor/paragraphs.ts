// Paragraph commands of the frame editors: alignment, direction, lists, indents and spacing.
import { useDocumentStore } from "../documents/store";
import { showToast } from "../toast";
import { blockAtCaret, blockTags, caretDirectionIn, getSelectedBlocks, setBlockDirection, setBlockSpacing, styleLists } from "./blocks";
import { withFrameEdit } from "./frameEdit";
import { elementOf, getEditorSelection } from "./selection";

export const poemRowSelector = "[data-varqel-poem] > [data-varqel-misra]";

export const poemAlignMessage =
  "This line is part of a poem (Format ▸ Poetry), so it always fills the width of the poem's misras and cannot be aligned. To align it, click in it and choose Format ▸ Poetry ▸ Back to Ordinary Paragraphs.";

export type ParagraphAlign = "right" | "center" | "left" | "justify";

const justifyCommands: Record<ParagraphAlign, string> = {
  right: "justifyRight",
  center: "justifyCenter",
  left: "justifyLeft",
  justify: "justifyFull",
};

const isPoemRow = (block: Element) => block.matches(poemRowSelector);

function showPoemAlignMessage(): void {
  showToast(poemAlignMessage, "info", 8000);
}

function currentRange(): Range | null {
  const selection = document.getSelection();
  return selection && selection.rangeCount > 0 ? selection.getRangeAt(0) : null;
}

/** The selected blocks, or else the block at the caret (loose text is gathered into one). */
function blocksOrCaretBlock(editor: HTMLElement, blocks: HTMLElement[]): HTMLElement[] {
  if (blocks.length > 0) return blocks;
  const range = currentRange();
  const block = range ? blockAtCaret(editor, range) : null;
  return block ? [block] : [];
}

function tidyStyle(element: HTMLElement): void {
  if (element.getAttribute("style")?.trim() === "") element.removeAttribute("style");
}

export function alignParagraphs(align: ParagraphAlign): boolean {
  let metPoemRow = false;
  const ran = withFrameEdit((editor, selected) => {
    const blocks = blocksOrCaretBlock(editor, selected);
    if (blocks.length > 0 && blocks.every(isPoemRow)) {
      metPoemRow = true;
      return;
    }
    document.execCommand("styleWithCSS", false, "true");
    document.execCommand(justifyCommands[align], false);
    const range = currentRange();
    const again = blocksOrCaretBlock(editor, range ? getSelectedBlocks(editor, range) : []);
    for (const block of again) {
      block.style.removeProperty("text-align-last");
      if (isPoemRow(block)) {
        metPoemRow = true;
        block.style.removeProperty("text-align");
      }
      tidyStyle(block);
    }
  });
  if (metPoemRow) showPoemAlignMessage();
  return ran;
}

export function justifyAllLines(): boolean {
  let metPoemRow = false;
  const ran = withFrameEdit((editor, selected) => {
    for (const block of blocksOrCaretBlock(editor, selected)) {
      if (isPoemRow(block)) {
        metPoemRow = true;
        continue;
      }
      block.style.setProperty("text-align", "justify");
      block.style.setProperty("text-align-last", "justify");
    }
  });
  if (metPoemRow) showPoemAlignMessage();
  return ran;
}

function trackedStartElement(): { editor: HTMLElement; element: Element | null } | null {
  const tracked = getEditorSelection();
  if (!tracked) return null;
  return { editor: tracked.host, element: elementOf(tracked.range.startContainer) };
}

export function isJustifyAll(): boolean {
  const at = trackedStartElement();
  if (!at?.element) return false;
  for (let element: Element | null = at.element; element && element !== at.editor; element = element.parentElement) {
    const last = (element as HTMLElement).style?.getPropertyValue("text-align-last");
    if (last) return last === "justify";
  }
  return false;
}

export function setParagraphDirection(dir: "rtl" | "ltr"): boolean {
  return withFrameEdit((editor, selected) => {
    const frameDir = editor.getAttribute("dir") === "ltr" ? "ltr" : "rtl";
    for (const block of blocksOrCaretBlock(editor, selected)) setBlockDirection(block, dir, frameDir);
  });
}

export function getCaretDirection(): "rtl" | "ltr" | null {
  const tracked = getEditorSelection();
  return tracked ? caretDirectionIn(tracked.range.startContainer, tracked.host) : null;
}

/** The marker style of numbered lists for a language code. */
export function listNumberStyle(language: string): "arabic-indic" | "persian" | "decimal" {
  if (language.startsWith("ar")) return "arabic-indic";
  if (language.startsWith("ur") || language.startsWith("fa")) return "persian";
  return "decimal";
}

function languageOfTrackedFrame(): string {
  const frameId = getEditorSelection()?.host.getAttribute("data-frame-id");
  for (const page of useDocumentStore.getState().pages) {
    const frame = page.frames.find((candidate) => candidate.id === frameId);
    if (frame) return frame.lang;
  }
  return "ur";
}

export function toggleList(ordered: boolean): boolean {
  const style = listNumberStyle(languageOfTrackedFrame());
  return withFrameEdit((editor) => {
    document.execCommand(ordered ? "insertOrderedList" : "insertUnorderedList", false);
    styleLists(editor, style);
  });
}

function pixels(block: HTMLElement, property: string): number {
  const value = parseFloat(block.style.getPropertyValue(property));
  return Number.isFinite(value) ? value : 0;
}

export function changeIndent(delta: number): boolean {
  return withFrameEdit((_editor, blocks) => {
    for (const block of blocks) setBlockSpacing(block, "margin-inline-start", pixels(block, "margin-inline-start") + delta);
  });
}

export interface ParagraphSpacing {
  before: number;
  after: number;
  indent: number;
  first: number;
}

const spacingProperties: [keyof ParagraphSpacing, string][] = [
  ["before", "margin-block-start"],
  ["after", "margin-block-end"],
  ["indent", "margin-inline-start"],
  ["first", "text-indent"],
];

export function getParagraphSpacing(): ParagraphSpacing | null {
  const at = trackedStartElement();
  if (!at) return null;
  let block: HTMLElement | null = null;
  for (let element = at.element; element && element !== at.editor; element = element.parentElement) {
    if (blockTags.includes(element.tagName)) {
      block = element as HTMLElement;
      break;
    }
  }
  const read = (property: string) => (block ? pixels(block, property) : 0);
  return Object.fromEntries(spacingProperties.map(([key, property]) => [key, read(property)])) as unknown as ParagraphSpacing;
}

export function setParagraphSpacing(spacing: ParagraphSpacing): boolean {
  return withFrameEdit((_editor, blocks) => {
    for (const block of blocks) {
      for (const [key, property] of spacingProperties) setBlockSpacing(block, property, spacing[key]);
    }
  });
}
