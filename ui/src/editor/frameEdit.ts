// The edit bracket: every command that changes an editor's text in place goes through
// withFrameEdit, so the change is reported once, as one undo step.
import { useDocumentStore } from "../documents/store";
import { gatherLooseRuns, getSelectedBlocks } from "./blocks";
import { editorSelector, restoreEditorSelection } from "./selection";

/** Dispatched on an editor after a command changed it; the editor reports it as one forced step. */
export const formatEventName = "varqel-format";

// Looked up at every find keystroke: the live list of frame editors is kept by the browser, so
// this walks it without matching a selector over the whole document.
let frameEditors: HTMLCollectionOf<HTMLElement> | undefined;

export function findFrameEditor(frameId: string): HTMLElement | null {
  frameEditors ??= document.getElementsByClassName("text-frame-edit") as HTMLCollectionOf<HTMLElement>;
  for (const editor of frameEditors) {
    if (editor.getAttribute("data-frame-id") === frameId && editor.matches(editorSelector)) return editor;
  }
  return null;
}

export function getActiveTextEditor(): HTMLElement | null {
  const { pages, activePageId, selectedFrameId } = useDocumentStore.getState();
  for (const page of pages) {
    const selected = page.frames.find((frame) => frame.id === selectedFrameId);
    if (selected && (selected.kind ?? "text") === "text") {
      const editor = findFrameEditor(selected.id);
      if (editor) return editor;
    }
  }
  const page = pages.find((p) => p.id === activePageId) ?? pages[0];
  if (!page) return null;
  const textFrames = page.frames.filter((frame) => (frame.kind ?? "text") === "text");
  const target = textFrames.find((frame) => frame.isPageFrame) ?? textFrames[0];
  if (target) return findFrameEditor(target.id);
  const pageElement = document.querySelector(`.page[data-page-id="${CSS.escape(page.id)}"]`);
  return pageElement?.querySelector<HTMLElement>(editorSelector) ?? null;
}

export function caretToEnd(editor: HTMLElement): void {
  const range = document.createRange();
  range.selectNodeContents(editor);
  range.collapse(false);
  const selection = document.getSelection();
  selection?.removeAllRanges();
  selection?.addRange(range);
}

export function focusTextTarget(): HTMLElement | null {
  const restored = restoreEditorSelection();
  if (restored) return restored;
  const editor = getActiveTextEditor();
  if (!editor) return null;
  editor.focus({ preventScroll: true });
  caretToEnd(editor);
  return editor;
}

/** Changes an editor's text so that the editor reports the change once, as one undo step. */
export function editAsOneStep(editor: HTMLElement, change: () => void): void {
  editor.dataset.formatting = "true";
  try {
    change();
  } finally {
    delete editor.dataset.formatting;
    editor.dispatchEvent(new Event(formatEventName));
  }
}

export function withFrameEdit(callback: (editor: HTMLElement, blocks: HTMLElement[]) => void): boolean {
  const editor = focusTextTarget();
  const selection = document.getSelection();
  if (!editor || !selection || selection.rangeCount === 0) return false;
  const range = selection.getRangeAt(0);
  editAsOneStep(editor, () => {
    gatherLooseRuns(editor, range);
    callback(editor, getSelectedBlocks(editor, range));
  });
  return true;
}
