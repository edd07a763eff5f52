// What clicking a key or a symbol does, and how a key is described.
import { withFrameEdit } from "../editor/frameEdit";
import { insertTextAtCaret, typeText } from "../editor/textFormat";
import type { Language } from "../languages";
import { isMac } from "../shell/platform";
import { effectiveLayer, keyInLayer, type KeyboardKey, type KeyboardLayer } from "./keyboardRows";
import { useKeyboardStore } from "./keyboardStore";

export const chordKeyLabel = isMac ? "Option" : "AltGr / Ctrl+Alt";

const specialLabels = { Backspace: "Backspace", Tab: "Tab", Caps: "Caps Lock", Enter: "Enter", Shift: "Shift", Ctrl: "Ctrl", Space: "Space", blank: "" };
const compactLabels = { Backspace: "⌫", Tab: "Tab", Caps: "Caps", Enter: "↵", Shift: "⇧", Ctrl: "Ctrl", Space: "", blank: "" };

export function specialKeyLabel(key: KeyboardKey, compact: boolean): string {
  return key.kind === "special" ? (compact ? compactLabels : specialLabels)[key.name] : "";
}

/** The keys to press, in order, and a closing remark; the details panel draws each key as a cap. */
export function keyHow(key: KeyboardKey, layer: KeyboardLayer, language: Language, phonetic: boolean): { keys: string[]; suffix: string } {
  if (key.kind === "special") return { keys: [specialLabels[key.name]], suffix: "" };
  const label = /^[a-z]$/.test(key.base) ? key.base.toUpperCase() : key.base;
  const effective = effectiveLayer(layer, language);
  const keys =
    effective === "shift"
      ? ["Shift", label]
      : effective === "caps" && /^[a-z]$/.test(key.base)
        ? ["Caps Lock", label]
        : effective === "altgr"
          ? [chordKeyLabel, label]
          : [label];
  const suffix = language.phoneticMap && !phonetic && effective !== "altgr" ? " (with phonetic typing on)" : "";
  return { keys, suffix };
}

export const howText = ({ keys, suffix }: { keys: string[]; suffix: string }) => `Key: ${keys.join(" + ")}${suffix}`;

/** A click on a key: layers switch, special keys edit, any other key types its text. */
export function clickKey(key: KeyboardKey, language: Language): void {
  const keyboard = useKeyboardStore.getState();
  if (key.kind === "special") {
    switch (key.name) {
      case "Shift":
      case "Caps": {
        const layer = key.name === "Shift" ? "shift" : "caps";
        keyboard.setLayer(keyboard.layer === layer ? "normal" : layer);
        keyboard.setView("keys");
        return;
      }
      case "Backspace":
        withFrameEdit(() => document.execCommand("delete"));
        return;
      case "Enter":
        withFrameEdit(() => document.execCommand("insertParagraph"));
        return;
      case "Space":
        insertTextAtCaret(" ");
        return;
      default:
        return;
    }
  }
  const text = keyInLayer(key, keyboard.layer, language);
  if (text !== "") typeText(text, language.code);
  if (keyboard.layer === "shift" || keyboard.layer === "altgr") keyboard.setLayer("normal");
}

export function insertSymbol(text: string): void {
  insertTextAtCaret(text);
  useKeyboardStore.getState().rememberSymbol(text);
}

export const isDisabledKey = (key: KeyboardKey) => key.kind === "special" && (key.name === "Tab" || key.name === "Ctrl" || key.name === "blank");
