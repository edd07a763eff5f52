// Typing rules of the frame editors: paragraph direction from the first letter, phonetic keys,
// the extra-letter chords and the hamza that takes its seat on yeh.
import { applyPhoneticMap, needsYehHamza, phoneticKeyPattern, yehWithHamza, type PhoneticMap } from "../languages";
import { deletePoemRange, findMisra, handlePoemKey, pasteIntoPoem } from "../typesetting/poetry";
import { escapeHtml, pasteToLines, type PastedData } from "../documents/sanitize";
import { blockAtCaret, hasNoLetters, setBlockDirection } from "./blocks";

export interface TypingContext {
  lang: string;
  dir: string;
  keyboardDir: string;
  phonetic: boolean;
  phoneticMap?: PhoneticMap;
  altMap?: PhoneticMap;
  /** Reports the editor's new content after the editor changed it itself. */
  report(): void;
}

const isMac = typeof navigator !== "undefined" && /Mac/i.test(navigator.platform);

function liveRange(editor: HTMLElement): Range | null {
  const selection = editor.ownerDocument.getSelection();
  if (!selection || selection.rangeCount === 0) return null;
  const range = selection.getRangeAt(0);
  return editor.contains(range.startContainer) ? range : null;
}

function placeCaret(editor: HTMLElement, node: Node, offset: number): void {
  const caret = document.createRange();
  caret.setStart(node, offset);
  caret.collapse(true);
  const selection = editor.ownerDocument.getSelection();
  selection?.removeAllRanges();
  selection?.addRange(caret);
}

/** Inserts text at the caret the way phonetic typing does, seating a hamza on yeh where the language asks. */
export function insertTypedText(editor: HTMLElement, text: string, lang: string): void {
  const range = liveRange(editor);
  if (!range) return;
  range.deleteContents();
  const { startContainer, startOffset } = range;
  if (startContainer.nodeType === Node.TEXT_NODE) {
    const node = startContainer as Text;
    if (startOffset > 0 && needsYehHamza(lang, node.data[startOffset - 1], text)) {
      node.replaceData(startOffset - 1, 1, yehWithHamza);
    }
    node.insertData(startOffset, text);
    placeCaret(editor, node, startOffset + text.length);
    return;
  }
  // Typing into an element: join the text node just before the caret when there is one.
  const before = startContainer.childNodes[startOffset - 1];
  if (before && before.nodeType === Node.TEXT_NODE) {
    const node = before as Text;
    const end = node.data.length;
    if (end > 0 && needsYehHamza(lang, node.data[end - 1], text)) node.replaceData(end - 1, 1, yehWithHamza);
    node.appendData(text);
    placeCaret(editor, node, node.data.length);
    return;
  }
  const inserted = document.createTextNode(text);
  const after = startContainer.childNodes[startOffset];
  // an empty paragraph holds a <br> placeholder that the text replaces
  if (after && after.nodeName === "BR" && !after.nextSibling) after.replaceWith(inserted);
  else startContainer.insertBefore(inserted, after ?? null);
  placeCaret(editor, inserted, text.length);
}

const rightToLeftLetter = /[\p{Script=Arabic}\p{Script=Hebrew}\p{Script=Syriac}\p{Script=Thaana}\p{Script=Nko}]/u;

/** The direction of the first letter of typed text: English typed into an Urdu frame runs left to right. */
export function letterDirection(text: string): "ltr" | "rtl" | null {
  const letter = /\p{L}/u.exec(text)?.[0];
  if (!letter) return null;
  return rightToLeftLetter.test(letter) ? "rtl" : "ltr";
}

function phoneticText(data: string | null, context: TypingContext, event: InputEvent): string | null {
  if (!context.phonetic || !context.phoneticMap || event.isComposing) return null;
  if (!data || data.length !== 1 || !phoneticKeyPattern.test(data)) return null;
  return applyPhoneticMap(data, context.phoneticMap);
}

// Set while the editor inserts pasted or dropped text itself. Some engines (WebKit) announce the
// inserts of execCommand as ordinary "insertText" input, which must not be taken for a typed key.
let insertingOwnText = false;

export function handleBeforeInput(editor: HTMLElement, event: InputEvent, context: TypingContext): void {
  if (editor.dataset.formatting === "true" || insertingOwnText) return;
  const range = liveRange(editor);
  const typing = event.inputType === "insertText" || event.inputType === "insertReplacementText";
  const deleting = event.inputType.startsWith("delete");
  const phonetic = typing ? phoneticText(event.data, context, event) : null;

  if (range && !range.collapsed && (typing || deleting) && findMisra(editor, range.startContainer)) {
    if (deletePoemRange(editor, range)) {
      event.preventDefault();
      if (deleting) {
        context.report();
        return;
      }
      if (!phonetic) {
        insertTypedText(editor, event.data ?? "", context.lang);
        context.report();
        return;
      }
    }
  }

  const typed = phonetic ?? (typing ? event.data : null);
  if (typed && /\p{L}/u.test(typed)) {
    const at = liveRange(editor);
    const block = at ? blockAtCaret(editor, at) : null;
    if (block && hasNoLetters(block)) setBlockDirection(block, letterDirection(typed) ?? context.keyboardDir, context.dir);
  }

  if (phonetic !== null) {
    event.preventDefault();
    insertTypedText(editor, phonetic, context.lang);
    context.report();
  }
}

export function handleKeyDown(editor: HTMLElement, event: KeyboardEvent, context: TypingContext): void {
  if (editor.dataset.formatting === "true") return;
  if (handlePoemKey(editor, event)) {
    context.report();
    return;
  }
  if (!context.phonetic || !context.altMap || event.shiftKey || event.metaKey) return;
  const chord =
    (event.ctrlKey && event.altKey) || event.getModifierState?.("AltGraph") || (isMac && event.altKey && !event.ctrlKey);
  const letter = /^Key([A-Z])$/.exec(event.code)?.[1]?.toLowerCase();
  if (!chord || !letter) return;
  const produced = context.altMap[letter];
  if (!produced) return;
  event.preventDefault();
  insertTypedText(editor, produced, context.lang);
  context.report();
}

function linesToHtml(lines: readonly string[]): string {
  return lines.map((line) => (line === "" ? "<div><br></div>" : `<div>${escapeHtml(line)}</div>`)).join("");
}

/** Inserts pasted or dropped lines as they came: the typing rules (phonetic keys, hamza) stand aside. */
function insertLines(lines: readonly string[]): void {
  insertingOwnText = true;
  try {
    if (lines.length === 1) document.execCommand("insertText", false, lines[0]);
    else document.execCommand("insertHTML", false, linesToHtml(lines));
  } finally {
    insertingOwnText = false;
  }
}

export function handlePaste(editor: HTMLElement, event: ClipboardEvent, context: TypingContext): void {
  if (!event.clipboardData) return;
  event.preventDefault();
  const lines = pasteToLines(event.clipboardData as PastedData);
  if (lines.length === 0) return;
  const range = liveRange(editor);
  if (!(lines.length >= 2 && range && findMisra(editor, range.startContainer) && pasteIntoPoem(editor, lines))) {
    insertLines(lines);
  }
  context.report();
}

let dragSource: HTMLElement | null = null;

export function handleDragStart(editor: HTMLElement): void {
  dragSource = editor;
}

export function handleDragEnd(): void {
  dragSource = null;
}

export function handleDrop(editor: HTMLElement, event: DragEvent, context: TypingContext): void {
  if (dragSource === editor || !event.dataTransfer) return;
  event.preventDefault();
  const lines = pasteToLines(event.dataTransfer as PastedData);
  if (lines.length === 0) return;
  const point = caretRangeAt(event.clientX, event.clientY);
  editor.focus({ preventScroll: true });
  if (point && editor.contains(point.startContainer)) {
    const selection = document.getSelection();
    selection?.removeAllRanges();
    selection?.addRange(point);
  }
  insertLines(lines);
  context.report();
}

/** The collapsed range at a point of the window, by whichever lookup the engine offers. */
export function caretRangeAt(x: number, y: number): Range | null {
  const doc = document as Document & {
    caretPositionFromPoint?: (x: number, y: number) => { offsetNode: Node; offset: number } | null;
  };
  const position = doc.caretPositionFromPoint?.(x, y);
  if (position) {
    const range = document.createRange();
    range.setStart(position.offsetNode, position.offset);
    range.collapse(true);
    return range;
  }
  return document.caretRangeFromPoint?.(x, y) ?? null;
}
