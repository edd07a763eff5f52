// Kashida on one frame editor: laid on while the editor is idle without focus (or always when
// read-only), taken off at once when the user reaches into it.
import { useEffect, useRef } from "react";
import { rejustifyEditor, restoreKashida } from "../typesetting/kashida";
import { useViewStore } from "../view/viewStore";

export const kashidaIdleMs = 300;

function fontsReady(): Promise<unknown> {
  return document.fonts?.ready ?? Promise.resolve();
}

/**
 * `contentKeys` (markup, revision) take the kashida off and lay it on again; `styleKeys` (font,
 * size, spacing, alignment) redo the whole set-up.
 */
export function useEditorKashida(
  ref: React.RefObject<HTMLElement | null>,
  readOnly: boolean,
  contentKeys: readonly unknown[],
  styleKeys: readonly unknown[],
): void {
  const kashida = useViewStore((state) => state.kashida);
  const redo = useRef<() => void>(() => {});
  useEffect(() => {
    const editor = ref.current;
    if (!editor || !kashida) return;
    let live = true;

    // Editors of pages off screen are justified when they come into view.
    let onScreen = false;
    let whenOnScreen = () => {};
    const visibility = new IntersectionObserver((entries) => {
      onScreen = entries[entries.length - 1].isIntersecting;
      if (onScreen) whenOnScreen();
    });
    visibility.observe(editor);

    if (readOnly) {
      let applied = false;
      whenOnScreen = () => {
        if (applied) return;
        applied = true;
        void fontsReady().then(() => live && rejustifyEditor(editor));
      };
      redo.current = () => {
        restoreKashida(editor);
        applied = false;
        if (onScreen) whenOnScreen();
      };
      return () => {
        live = false;
        redo.current = () => {};
        visibility.disconnect();
        restoreKashida(editor);
      };
    }

    let timer: ReturnType<typeof setTimeout> | undefined;
    const cancel = () => {
      if (timer !== undefined) clearTimeout(timer);
      timer = undefined;
    };
    let waiting = false;
    const schedule = () => {
      cancel();
      waiting = !onScreen;
      if (waiting) return;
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
    // The first report gives the starting width: reading it here would lay out the whole page
    // once for every editor a long document mounts.
    let width: number | null = null;
    const resizes = new ResizeObserver(() => {
      const previous = width;
      width = editor.offsetWidth;
      if (previous === null || previous === width) return;
      restoreKashida(editor);
      schedule();
    });

    whenOnScreen = () => {
      if (waiting) schedule();
    };
    // while the editor has the focus nothing is laid on and focus leaving schedules anew
    redo.current = () => {
      if (editor.contains(document.activeElement)) return;
      restoreKashida(editor);
      schedule();
    };
    editor.addEventListener("focusin", takeOff);
    editor.addEventListener("pointerdown", takeOff, true);
    editor.addEventListener("focusout", onFocusOut);
    resizes.observe(editor);
    waiting = true;
    return () => {
      live = false;
      redo.current = () => {};
      cancel();
      visibility.disconnect();
      resizes.disconnect();
      editor.removeEventListener("focusin", takeOff);
      editor.removeEventListener("pointerdown", takeOff, true);
      editor.removeEventListener("focusout", onFocusOut);
      restoreKashida(editor);
    };
  }, [kashida, readOnly, ...styleKeys]);

  useEffect(() => {
    redo.current();
  }, contentKeys);
}
