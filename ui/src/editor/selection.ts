// The text selection of the frame editors, kept while the focus is in a menu, dialog or bar,
// so that commands act on the text the user selected before.
import { create } from "zustand";

export const editorSelector = '.text-frame-edit[contenteditable="true"]';

export interface SelectionState {
  range: Range | null;
  host: HTMLElement | null;
  frameId: string | null;
  hasText: boolean;
  inTable: boolean;
}

const cleared: SelectionState = { range: null, host: null, frameId: null, hasText: false, inTable: false };

export const useSelectionStore = create<SelectionState>()(() => ({ ...cleared }));

// Focus in one of these keeps the last editor selection.
const keepingFocusSelector =
  'input, textarea, select, [role="menu"], [role="menubar"], [role="menuitem"], [role="dialog"], [role="alertdialog"], [role="listbox"], [role="combobox"], .app-toolbar, .app-menubar';

/** The node itself when it is an element, else the element that holds it. */
export function elementOf(node: Node): Element | null {
  return node.nodeType === Node.ELEMENT_NODE ? (node as Element) : node.parentElement;
}

function liveEditorAround(node: Node | null): HTMLElement | null {
  const element = node && elementOf(node);
  return (element?.closest(editorSelector) as HTMLElement | null) ?? null;
}

function contains(host: HTMLElement, node: Node): boolean {
  return host === node || host.contains(node);
}

function startsInTable(range: Range): boolean {
  return !!elementOf(range.startContainer)?.closest("td, th");
}

export function trackSelection(): void {
  const selection = document.getSelection();
  const range = selection && selection.rangeCount > 0 ? selection.getRangeAt(0) : null;
  const host = range ? liveEditorAround(range.commonAncestorContainer) : null;
  if (range && host && contains(host, range.startContainer) && contains(host, range.endContainer)) {
    useSelectionStore.setState({
      range: range.cloneRange(),
      host,
      frameId: host.getAttribute("data-frame-id"),
      hasText: !range.collapsed && range.toString().length > 0,
      inTable: startsInTable(range),
    });
    return;
  }
  if (document.activeElement?.closest(keepingFocusSelector)) return;
  useSelectionStore.setState({ ...cleared });
}

let tracking = false;

export function startSelectionTracking(): void {
  if (tracking) return;
  tracking = true;
  document.addEventListener("selectionchange", trackSelection);
}

export function getEditorSelection(): { host: HTMLElement; range: Range } | null {
  const { host, range } = useSelectionStore.getState();
  if (!host || !range || !host.isConnected || host.getAttribute("contenteditable") !== "true") return null;
  if (!contains(host, range.startContainer) || !contains(host, range.endContainer)) return null;
  return { host, range };
}

export function restoreEditorSelection(): HTMLElement | null {
  const tracked = getEditorSelection();
  if (!tracked) return null;
  tracked.host.focus({ preventScroll: true });
  const selection = document.getSelection();
  selection?.removeAllRanges();
  selection?.addRange(tracked.range.cloneRange());
  return tracked.host;
}
