// Character formatting and text clean-up inside the frame editors.
import { needsYehHamza, yehWithHamza } from "../languages";
import { useDocumentStore } from "../documents/store";
import { hasTextSelection } from "./commandConditions";
import { formatEventName, withFrameEdit } from "./frameEdit";
import { toggleFrameStyle } from "./frameFormat";
import { restoreEditorSelection, useSelectionStore } from "./selection";

export function setTextColor(colour: string): boolean {
  if (!hasTextSelection()) return false;
  return withFrameEdit(() => {
    document.execCommand("styleWithCSS", false, "true");
    document.execCommand("foreColor", false, colour);
  });
}

export function setHighlightColor(colour: string): boolean {
  if (!hasTextSelection()) return false;
  return withFrameEdit(() => {
    document.execCommand("styleWithCSS", false, "true");
    if (!document.execCommand("hiliteColor", false, colour)) document.execCommand("backColor", false, colour);
  });
}

const styleCommands = { bold: "bold", italic: "italic", underline: "underline" } as const;

/** Bold, italic or underline for the selected text, or for the whole frame when none is selected. */
export function toggleTextStyle(field: keyof typeof styleCommands): void {
  const editor = hasTextSelection() ? restoreEditorSelection() : null;
  if (!editor) {
    toggleFrameStyle(field);
    return;
  }
  editor.dataset.formatting = "true";
  try {
    const selection = document.getSelection();
    if (selection && !selection.isCollapsed) {
      document.execCommand("styleWithCSS", false, "true");
      document.execCommand(styleCommands[field], false);
    }
  } finally {
    delete editor.dataset.formatting;
    editor.dispatchEvent(new Event(formatEventName));
  }
}

const paragraphStyleProperties = [
  "font-size",
  "font-weight",
  "line-height",
  "margin-block-start",
  "margin-block-end",
  "margin-inline-start",
  "text-indent",
  "background-color",
];

export function clearFormatting(): boolean {
  return withFrameEdit((_editor, blocks) => {
    const selection = document.getSelection();
    const live = selection && selection.rangeCount > 0 ? selection.getRangeAt(0) : null;
    const remembered = live?.cloneRange() ?? null;
    if (remembered?.collapsed && blocks[0]) {
      const whole = document.createRange();
      whole.selectNodeContents(blocks[0]);
      selection!.removeAllRanges();
      selection!.addRange(whole);
    }
    document.execCommand("removeFormat", false);
    for (const block of blocks) {
      for (const styled of Array.from(block.querySelectorAll<HTMLElement>("[style]"))) {
        styled.style.removeProperty("background-color");
      }
      block.removeAttribute("data-varqel-style");
      for (const property of paragraphStyleProperties) block.style.removeProperty(property);
      if (block.getAttribute("style")?.trim() === "") block.removeAttribute("style");
    }
    if (remembered?.collapsed) {
      selection!.removeAllRanges();
      selection!.addRange(remembered);
    }
  });
}

export const aerabPattern = /[\u064B-\u0653\u0656-\u065F\u0670\u06E1]/g;
export const kashidaPattern = /\u0640/g;

function textNodesIn(root: Node): Text[] {
  const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  const nodes: Text[] = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) nodes.push(node as Text);
  return nodes;
}

/** Removes every character of `pattern` from the selection (the whole editor when none); the count, or null without an editor. */
export function removeCharacters(pattern: RegExp): number | null {
  let removed = 0;
  const ran = withFrameEdit((editor) => {
    const selection = document.getSelection();
    const range = selection && selection.rangeCount > 0 ? selection.getRangeAt(0) : null;
    const whole = !range || range.collapsed;
    const nodes = whole ? textNodesIn(editor) : textNodesIn(editor).filter((node) => range.intersectsNode(node));
    const endNode = range?.endContainer;
    let endOffset = range?.endOffset ?? 0;
    for (const node of nodes) {
      const from = !whole && node === range.startContainer ? range.startOffset : 0;
      const to = !whole && node === range.endContainer ? range.endOffset : node.data.length;
      const part = node.data.slice(from, to);
      const cleaned = part.replace(pattern, "");
      const count = part.length - cleaned.length;
      if (count === 0) continue;
      removed += count;
      if (node === endNode) endOffset = from + cleaned.length;
      node.data = node.data.slice(0, from) + cleaned + node.data.slice(to);
    }
    if (range && !whole && endNode && nodes.includes(endNode as Text)) range.setEnd(endNode, endOffset);
  });
  return ran ? removed : null;
}

export const removeAerab = () => removeCharacters(aerabPattern);
export const removeKashida = () => removeCharacters(kashidaPattern);

export function insertTextAtCaret(text: string): boolean {
  return withFrameEdit(() => {
    document.execCommand("insertText", false, text);
  });
}

function languageOfFrame(frameId: string | null): string {
  for (const page of useDocumentStore.getState().pages) {
    const frame = page.frames.find((candidate) => candidate.id === frameId);
    if (frame) return frame.lang;
  }
  return "ur";
}

/** Types `text` at the caret as the keys would, seating a hamza on yeh where the language asks. */
export function typeText(text: string, lang = languageOfFrame(useSelectionStore.getState().frameId)): boolean {
  return withFrameEdit(() => {
    const selection = document.getSelection();
    const range = selection && selection.rangeCount > 0 ? selection.getRangeAt(0) : null;
    if (range?.collapsed && range.startContainer.nodeType === Node.TEXT_NODE && range.startOffset > 0) {
      const node = range.startContainer as Text;
      const at = range.startOffset;
      if (needsYehHamza(lang, node.data[at - 1], text)) {
        node.replaceData(at - 1, 1, yehWithHamza);
        const caret = document.createRange();
        caret.setStart(node, at);
        selection!.removeAllRanges();
        selection!.addRange(caret);
      }
    }
    document.execCommand("insertText", false, text);
  });
}
