// The stretching each editor on the page carries, so it can be taken out before the editor is
// edited and put back afterwards.
import { useViewStore } from "../../view/viewStore";
import { applyKashida, type RestoreKashida } from "./apply";

const registry = new Map<Element, RestoreKashida>();

export function restoreKashida(editor: Element): void {
  const restore = registry.get(editor);
  if (!restore) return;
  registry.delete(editor);
  restore();
}

export function rejustifyEditor(editor: HTMLElement): void {
  restoreKashida(editor);
  if (!useViewStore.getState().kashida || editor.contains(document.activeElement)) return;
  registry.set(editor, applyKashida([editor]));
}
