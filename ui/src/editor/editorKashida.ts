// Kashida on one frame editor: laid on while the editor is idle without focus (or always when
// read-only), taken off at once when the user reaches into it.
import { useEffect } from "react";
import { rejustifyEditor, restoreKashida } from "../typesetting/kashida";
import { useViewStore } from "../view/viewStore";

export const kashidaIdleMs = 300;

function fontsReady(): Promise<unknown> {
  return document.fonts?.ready ?? Promise.resolve();
}

/** `restartKeys` are the values whose change redoes the whole set-up (markup, revision, font, size …). */
export function useEditorKashida(ref: React.RefObject<HTMLElement | null>, readOnly: boolean, restartKeys: readonly unknown[]): void {
  const kashida = useViewStore((state) => state.kashida);
  useEffect(() => {
    const editor = ref.current;
    if (!editor || !kashida) return;
    let live = true;

    if (readOnly) {
      void fontsReady().then(() => live && rejustifyEditor(editor));
      return () => {
        live = false;
        restoreKashida(editor);
      };
    }

    let timer: ReturnType<typeof setTimeout> | undefined;
    const cancel = () => {
      if (timer !== undefined) clearTimeout(timer);
      timer = undefined;
    };
    const schedule = () => {
      cancel();
      timer = setTimeout(() => {
        timer = undefined;
        void fontsReady().then(() => {
          if (live && !editor.contains(document.activeElement)) rejustifyEditor(editor);
        });
      }, kashidaIdleMs);
    };
    const takeOff = () => {
      cancel();
      restoreKashida(editor);
    };
    const onFocusOut = (event: FocusEvent) => {
      if (!editor.contains(event.relatedTarget as Node | null)) schedule();
    };
    let width = editor.offsetWidth;
    const resizes = new ResizeObserver(() => {
      if (editor.offsetWidth === width) return;
      width = editor.offsetWidth;
      restoreKashida(editor);
      schedule();
    });

    editor.addEventListener("focusin", takeOff);
    editor.addEventListener("pointerdown", takeOff, true);
    editor.addEventListener("focusout", onFocusOut);
    resizes.observe(editor);
    schedule();
    return () => {
      live = false;
      cancel();
      resizes.disconnect();
      editor.removeEventListener("focusin", takeOff);
      editor.removeEventListener("pointerdown", takeOff, true);
      editor.removeEventListener("focusout", onFocusOut);
      restoreKashida(editor);
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [kashida, readOnly, ...restartKeys]);
}
