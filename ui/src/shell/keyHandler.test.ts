import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useWorkspaceStore } from "../documents/files/workspace";
import { useDocumentStore } from "../documents/store";
import { useViewStore } from "../view/viewStore";
import { handleGlobalKey } from "./keyHandler";
import { attachCommand, provideSharedTests } from "./registry";

const ran = { save: vi.fn(), paraRtl: vi.fn(), undo: vi.fn(), copy: vi.fn(), spell: vi.fn(), ornate: vi.fn(), exit: vi.fn() };
attachCommand("file.save", { run: ran.save });
attachCommand("format.paraRtl", { run: ran.paraRtl });
attachCommand("edit.undo", { run: ran.undo });
attachCommand("edit.copy", { run: ran.copy });
attachCommand("tools.spellCheck", { run: ran.spell });
attachCommand("insert.ornateOpen", { run: ran.ornate });
attachCommand("file.exit", { run: ran.exit });

let field: HTMLInputElement;
let editor: HTMLDivElement;

beforeEach(() => {
  Object.values(ran).forEach((spy) => spy.mockClear());
  useWorkspaceStore.setState({ view: "editor" });
  useDocumentStore.getState().newDocument();
  field = document.body.appendChild(document.createElement("input"));
  editor = document.body.appendChild(document.createElement("div"));
  editor.className = "text-frame-edit";
  editor.tabIndex = 0;
});
afterEach(() => document.body.replaceChildren());

function press(key: string, code: string, mods: Partial<KeyboardEventInit> = {}, focus?: HTMLElement): KeyboardEvent {
  (focus ?? document.body).focus?.();
  if (!focus) (document.activeElement as HTMLElement | null)?.blur?.();
  const event = new KeyboardEvent("keydown", { key, code, cancelable: true, bubbles: true, ...mods });
  handleGlobalKey(event);
  return event;
}

describe("the global key handler", () => {
  it.each([
    ["F5", "F5", {}],
    ["R", "KeyR", { ctrlKey: true, shiftKey: true }],
  ])("never lets %s reload the page", (key, code, mods) => {
    expect(press(key, code, mods).defaultPrevented).toBe(true);
  });

  it("runs Paragraph Right-to-Left on Ctrl+Shift+R only while it is enabled", () => {
    attachCommand("format.paraRtl", { run: ran.paraRtl, enabled: () => false });
    press("R", "KeyR", { ctrlKey: true, shiftKey: true });
    expect(ran.paraRtl).not.toHaveBeenCalled();
    attachCommand("format.paraRtl", { run: ran.paraRtl });
    provideSharedTests({ canFormatText: () => true });
    press("R", "KeyR", { ctrlKey: true, shiftKey: true });
    expect(ran.paraRtl).toHaveBeenCalledOnce();
  });

  it("acts on strong shortcuts even in a field, and swallows them when disabled", () => {
    expect(press("s", "KeyS", { ctrlKey: true }, field).defaultPrevented).toBe(true);
    expect(ran.save).toHaveBeenCalledOnce();
    expect(press("F7", "F7", {}, field).defaultPrevented).toBe(true);
    expect(ran.spell).toHaveBeenCalledOnce();
    // Print has no body yet: the key is still kept from the browser.
    expect(press("p", "KeyP", { ctrlKey: true }).defaultPrevented).toBe(true);
  });

  it("leaves plain shortcuts, undo and native text keys to fields and editors", () => {
    expect(press("0", "Digit0", { altKey: true }, field).defaultPrevented).toBe(false);
    expect(ran.ornate).not.toHaveBeenCalled();
    expect(press("z", "KeyZ", { ctrlKey: true }, field).defaultPrevented).toBe(false);
    expect(press("c", "KeyC", { ctrlKey: true }, editor).defaultPrevented).toBe(false);
    expect(ran.undo).not.toHaveBeenCalled();
    expect(ran.copy).not.toHaveBeenCalled();
    expect(press("z", "KeyZ", { ctrlKey: true }, editor).defaultPrevented).toBe(true);
    expect(ran.undo).toHaveBeenCalledOnce();
  });

  it("never acts on display-only keys, and only in the editor view", () => {
    expect(press("F4", "F4", { altKey: true }).defaultPrevented).toBe(false);
    expect(ran.exit).not.toHaveBeenCalled();
    useWorkspaceStore.setState({ view: "workspace" });
    expect(press("s", "KeyS", { ctrlKey: true }).defaultPrevented).toBe(false);
    expect(ran.save).not.toHaveBeenCalled();
  });

  it("closes the splash screen and still acts on the key", () => {
    useViewStore.getState().setSplashOpen(true);
    press("s", "KeyS", { ctrlKey: true });
    expect(useViewStore.getState().splashOpen).toBe(false);
    expect(ran.save).toHaveBeenCalledOnce();
  });

  it("removes a selected picture on Backspace, but never the main frame or a text box being edited", () => {
    const store = useDocumentStore.getState();
    const page = store.pages[0];
    store.addFrameAt(page.id, "image", { x: 10, y: 10, width: 50, height: 50 });
    const picture = useDocumentStore.getState().selectedFrameId!;
    expect(press("Backspace", "Backspace").defaultPrevented).toBe(true);
    expect(useDocumentStore.getState().pages[0].frames.some((frame) => frame.id === picture)).toBe(false);

    useDocumentStore.getState().selectFrame(page.frames[0].id);
    expect(press("Delete", "Delete").defaultPrevented).toBe(false);

    useDocumentStore.getState().addFrameAt(page.id, "text", { x: 10, y: 10, width: 50, height: 50 });
    const box = useDocumentStore.getState().selectedFrameId!;
    expect(press("Backspace", "Backspace", {}, editor).defaultPrevented).toBe(false);
    expect(useDocumentStore.getState().pages[0].frames.some((frame) => frame.id === box)).toBe(true);
  });
});
