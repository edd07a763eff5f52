// Runs a text converter over the selected text as one undoable edit, or over the whole selected
// text frame when nothing is selected.
import { isTextFrame } from "../documents/model";
import { useDocumentStore } from "../documents/store";
import { editAsOneStep } from "../editor/frameEdit";
import { getEditorSelection, restoreEditorSelection } from "../editor/selection";
import { showToast } from "../toast";

export type TextConverter = (text: string) => string;

export const nothingToTransformMessage = ": select some text, or click in a text box first.";

export function transformSelectedText(converter: TextConverter, label: string): boolean {
  const tracked = getEditorSelection();
  if (tracked && !tracked.range.collapsed && tracked.range.toString() !== "") {
    const editor = restoreEditorSelection();
    const selected = document.getSelection()?.toString() ?? "";
    if (editor && selected !== "") {
      const text = selected.replace(/\r\n?/g, "\n");
      editAsOneStep(editor, () => {
        document.execCommand("insertText", false, converter(text));
      });
      return true;
    }
  }
  const located = useDocumentStore.getState().getSelectedFrame();
  if (!located || !isTextFrame(located.frame) || (located.frame.text ?? "").trim() === "") {
    showToast(label + nothingToTransformMessage, "error");
    return false;
  }
  useDocumentStore.getState().setFrameContent(located.page.id, located.frame.id, converter(located.frame.text ?? ""));
  return true;
}
