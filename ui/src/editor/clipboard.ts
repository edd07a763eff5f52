// The clipboard and selection commands of the Edit menu, and Copy All.
import { showMessage } from "../documents/files/messages";
import { readingOrderText } from "../documents/readingOrder";
import { escapeHtml } from "../documents/sanitize";
import { useDocumentStore } from "../documents/store";
import { formatShortcut } from "../shell/shortcutKeys";
import { showToast } from "../toast";
import { canRotateFrame, hasTextSelection } from "./commandConditions";
import { focusTextTarget, getActiveTextEditor, withFrameEdit } from "./frameEdit";
import { getEditorSelection, restoreEditorSelection } from "./selection";

export const pasteBlockedMessage =
  "Paste from the menu is blocked by this system's clipboard permissions.\n\nPress Ctrl+V (⌘V on Mac) inside the page instead.";

export function cutSelection(): void {
  if (restoreEditorSelection()) document.execCommand("cut");
}

export function copySelection(): void {
  if (restoreEditorSelection()) document.execCommand("copy");
}

async function readClipboardText(): Promise<string | null> {
  try {
    return (await navigator.clipboard?.readText()) ?? null;
  } catch {
    return null;
  }
}

/** The text the platform's own paste would insert, taken from its paste event; null when it refuses. */
function readThroughPlatformPaste(): string | null {
  let text: string | null = null;
  const take = (event: ClipboardEvent) => {
    text = event.clipboardData?.getData("text/plain") ?? "";
    event.preventDefault();
    event.stopImmediatePropagation();
  };
  document.addEventListener("paste", take, true);
  try {
    document.execCommand("paste");
  } finally {
    document.removeEventListener("paste", take, true);
  }
  return text;
}

export async function pasteFromClipboard(): Promise<void> {
  let text = await readClipboardText();
  if (!text) {
    // The desktop's web view answers the asynchronous read with an empty text whatever the
    // clipboard holds, so an empty or refused answer is confirmed through the platform's paste.
    const pasted = focusTextTarget() ? readThroughPlatformPaste() : null;
    if (pasted === null && text === null) {
      await showMessage(pasteBlockedMessage, { kind: "warning" });
      return;
    }
    text = pasted ?? "";
  }
  if (text === "" || !focusTextTarget()) return;
  const lines = text.replace(/\r\n?/g, "\n");
  // One paragraph per line; the web views' insertHTML merges pasted paragraphs into the one at the caret.
  withFrameEdit(() => {
    lines.split("\n").forEach((line, index) => {
      if (index > 0) document.execCommand("insertParagraph", false);
      if (line !== "") document.execCommand("insertText", false, line);
    });
  });
}

export function deleteSelection(): void {
  if (hasTextSelection()) {
    if (restoreEditorSelection()) document.execCommand("delete");
    return;
  }
  const located = useDocumentStore.getState().getSelectedFrame();
  if (located && canRotateFrame()) useDocumentStore.getState().removeFrame(located.page.id, located.frame.id);
}

export function selectAllText(): void {
  const editor = getEditorSelection()?.host ?? getActiveTextEditor();
  if (!editor) return;
  editor.focus({ preventScroll: true });
  const range = document.createRange();
  range.selectNodeContents(editor);
  const selection = document.getSelection();
  selection?.removeAllRanges();
  selection?.addRange(range);
}

async function writeClipboard(text: string, html: string): Promise<boolean> {
  try {
    await navigator.clipboard.write([
      new ClipboardItem({
        "text/plain": new Blob([text], { type: "text/plain" }),
        "text/html": new Blob([html], { type: "text/html" }),
      }),
    ]);
    return true;
  } catch {
    // try the next way
  }
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    // try the next way
  }
  return copyThroughHiddenElement(html);
}

/** Puts plain text on the system clipboard; false when every way was refused. */
export async function copyPlainText(text: string): Promise<boolean> {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    return copyThroughHiddenElement(escapeHtml(text));
  }
}

function copyThroughHiddenElement(html: string): boolean {
  const selection = document.getSelection();
  const kept = selection && selection.rangeCount > 0 ? selection.getRangeAt(0).cloneRange() : null;
  const active = document.activeElement as HTMLElement | null;
  const holder = document.createElement("div");
  holder.contentEditable = "true";
  holder.style.cssText = "position:fixed;left:-9999px;top:0;opacity:0;white-space:pre-wrap";
  holder.innerHTML = html;
  document.body.appendChild(holder);
  try {
    const range = document.createRange();
    range.selectNodeContents(holder);
    selection?.removeAllRanges();
    selection?.addRange(range);
    return document.execCommand("copy");
  } catch {
    return false;
  } finally {
    holder.remove();
    selection?.removeAllRanges();
    if (kept) selection?.addRange(kept);
    active?.focus?.({ preventScroll: true });
  }
}

export function wordCount(text: string): number {
  return text.split(/\s+/).filter(Boolean).length;
}

export async function copyAllText(): Promise<void> {
  const { text, html } = readingOrderText(useDocumentStore.getState().pages);
  if (text.trim() === "") {
    showToast("The document has no text to copy.", "info");
    return;
  }
  // One block round the whole: WebKit's clipboard rewrites the markup it is given and keeps
  // only the last of several top-level blocks, and gives its own default style to the outermost.
  if (!(await writeClipboard(text, `<div>${html}</div>`))) {
    showToast("Couldn't copy the text to the clipboard.", "error");
    return;
  }
  const words = wordCount(text);
  showToast(
    `All the text was copied (${words} ${words === 1 ? "word" : "words"}) — paste it with ${formatShortcut("Mod+V")}.`,
    "info",
  );
}
