import { act } from "react";
import { createRoot } from "react-dom/client";
import { beforeEach, describe, expect, it } from "vitest";
import { useDocumentStore } from "../documents/store";
import { useViewStore } from "../view/viewStore";
import { useKeyboardStore } from "./keyboardStore";
import { KeyboardWindow } from "./KeyboardWindow";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

function setLanguage(lang: string) {
  const { pages, selectedFrameId } = useDocumentStore.getState();
  const page = pages[0];
  act(() =>
    useDocumentStore.setState({
      pages: [{ ...page, frames: page.frames.map((frame) => (frame.id === selectedFrameId ? { ...frame, lang } : frame)) }],
    }),
  );
}

function openKeyboard(): HTMLElement {
  const host = document.createElement("div");
  document.body.replaceChildren(host);
  act(() => createRoot(host).render(<KeyboardWindow />));
  act(() => useViewStore.getState().setKeyboardHelpOpen(true));
  return host.querySelector<HTMLElement>("[data-testid=keyboard-window]")!;
}

const buttons = (root: HTMLElement) => Array.from(root.querySelectorAll("button"), (button) => button.textContent);

beforeEach(() => {
  act(() => {
    useDocumentStore.getState().newDocument();
    useViewStore.getState().setKeyboardHelpOpen(false);
    useKeyboardStore.setState({ view: "keys", size: "full", position: null, layer: "normal" });
  });
});

describe("the keyboard window", () => {
  it("shows Urdu keys, a three-layer footer and the phonetic switch", () => {
    setLanguage("ur");
    const window = openKeyboard();
    expect(window.querySelector(".osk-title__text")?.textContent).toBe("Keyboard Layout — Urdu · اردو");
    expect(window.querySelector("[data-key=k]")?.textContent).toBe("کk");
    expect(buttons(window)).toEqual(expect.arrayContaining(["Normal", "Caps Lock On", "Shift Key Pressed", "Phonetic typing: On"]));
    expect(buttons(window).some((text) => text?.endsWith("Pressed") && text.startsWith("AltGr"))).toBe(false);
  });

  it("gives Punjabi the chord layer, and follows the frame's language at once", () => {
    setLanguage("pnb");
    const window = openKeyboard();
    expect(buttons(window)).toContain("AltGr / Ctrl+Alt Pressed");
    setLanguage("en");
    expect(window.querySelector("[data-key=k]")?.textContent).toBe("k");
    expect(window.querySelector("[data-testid=osk-note]")?.textContent).toBe(
      "English is typed with your normal keyboard. Change the language from the toolbar.",
    );
    expect(buttons(window).some((text) => text?.startsWith("Phonetic typing"))).toBe(false);
    expect(window.querySelector(".osk-title__text")?.textContent).toBe("Keyboard Layout — English");
  });

  it("pulls a saved position outside a smaller window back inside", () => {
    act(() => useKeyboardStore.setState({ position: { x: 5000, y: 4000 }, size: "compact" }));
    const window = openKeyboard();
    expect([window.style.left, window.style.top]).toEqual([`${innerWidth - 320}px`, `${innerHeight - 240}px`]);
  });

  it("cancels the mouse-down of keys and symbols so the editor keeps the focus", () => {
    const window = openKeyboard();
    const press = (element: Element) => {
      const event = new MouseEvent("mousedown", { bubbles: true, cancelable: true });
      element.dispatchEvent(event);
      return event.defaultPrevented;
    };
    expect(press(window.querySelector("[data-key=k]")!)).toBe(true);
    act(() => useKeyboardStore.getState().setView("symbols"));
    expect(press(window.querySelector(".osk-symbol")!)).toBe(true);
  });
});
