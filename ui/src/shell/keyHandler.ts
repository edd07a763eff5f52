// The global key handler: registry shortcuts for the whole window, before any element sees
// the key. Strong shortcuts (with Mod, or a function key) act even from a text field.
import { isTextFrame } from "../documents/model";
import { useDocumentStore } from "../documents/store";
import { useWorkspaceStore } from "../documents/files/workspace";
import { useViewStore } from "../view/viewStore";
import { takeTourKey } from "./help/tourStore";
import { keySpecsForPlatform, matchesCommandKeys, matchKeySpec, type KeysSetting } from "./shortcutKeys";
import { CommandRegistry, isCommandEnabled, runCommand } from "./registry";

const frameEditorSelector = ".text-frame-edit";

function isTextField(element: Element | null): boolean {
  return !!element && ["INPUT", "TEXTAREA", "SELECT"].includes(element.tagName);
}

function isStrong(keys: KeysSetting): boolean {
  return keySpecsForPlatform(keys).some((spec) => {
    const parts = spec.split("+");
    return parts.includes("Mod") || /^F\d+$/.test(parts[parts.length - 1]);
  });
}

/** Delete or Backspace on a selected picture, shape or text box (not the page's main frame). */
function removeSelectedFrame(event: KeyboardEvent): void {
  const located = useDocumentStore.getState().getSelectedFrame();
  if (!located || located.frame.isPageFrame) return;
  const focus = document.activeElement;
  if (isTextField(focus)) return;
  if (isTextFrame(located.frame) && focus?.closest(frameEditorSelector)) return;
  event.preventDefault();
  useDocumentStore.getState().removeFrame(located.page.id, located.frame.id);
}

export function handleGlobalKey(event: KeyboardEvent): void {
  // The open tour's keys come first: nothing else, shortcuts included, sees them.
  if (takeTourKey(event)) return;
  if (useWorkspaceStore.getState().view !== "editor") return;
  const view = useViewStore.getState();
  if (view.splashOpen) view.setSplashOpen(false);

  // The page is never reloaded from the keyboard.
  if (event.key === "F5" || ((event.ctrlKey || event.metaKey) && event.shiftKey && event.code === "KeyR")) {
    event.preventDefault();
    if (event.key !== "F5" && matchKeySpec(event, "Mod+Shift+R")) runCommand("format.paraRtl");
    return;
  }

  if ((event.key === "Delete" || event.key === "Backspace") && !event.ctrlKey && !event.metaKey && !event.altKey) {
    removeSelectedFrame(event);
    return;
  }

  const focus = document.activeElement;
  const inField = isTextField(focus);
  // A text field takes only strong shortcuts, and each of them needs Mod or a function key:
  // the letters typed into a field are not matched against every command.
  if (inField && !event.ctrlKey && !event.metaKey && !/^F\d+$/.test(event.key)) return;
  const inEditor = !!focus?.closest(frameEditorSelector);
  for (const [id, command] of CommandRegistry) {
    if (!command.keys || command.displayOnly || !matchesCommandKeys(event, command.keys)) continue;
    if (inField && (command.nativeInText || id === "edit.undo" || id === "edit.redo")) return;
    if (inEditor && command.nativeInText) return;
    if (id === "edit.delete") return;
    const strong = isStrong(command.keys);
    if (!strong && inField) return;
    const enabled = isCommandEnabled(id);
    // A disabled command with a strong shortcut still swallows the key (no browser print or save).
    if (enabled || strong) {
      event.preventDefault();
      event.stopPropagation();
      if (enabled) runCommand(id);
    }
    return;
  }
}
