// A right click on a marked word opens the suggestions menu in place of the web view's own.
import { caretRangeAt } from "../editor/typing";
import type { SpellMark } from "./findMisspellings";
import { currentSpellMarks, useSpellStore } from "./spellCheck";

export function markAtPoint(x: number, y: number): SpellMark | null {
  const caret = caretRangeAt(x, y);
  if (!caret) return null;
  return (
    currentSpellMarks().find((mark) => {
      try {
        return mark.range.isPointInRange(caret.startContainer, caret.startOffset);
      } catch {
        return false;
      }
    }) ?? null
  );
}

function openMenuOnMark(event: MouseEvent): void {
  const mark = markAtPoint(event.clientX, event.clientY);
  if (!mark) return;
  event.preventDefault();
  event.stopPropagation();
  useSpellStore.setState({ menu: { x: event.clientX, y: event.clientY, mark } });
}

export function installSpellContextMenu(): () => void {
  document.addEventListener("contextmenu", openMenuOnMark, true);
  return () => document.removeEventListener("contextmenu", openMenuOnMark, true);
}
