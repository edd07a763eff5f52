// The editable element of one text frame. It shows the frame's markup, reports every change as
// {html, text}, applies the typing rules, and is rewritten from the store only when it must be,
// so typing never moves the caret.
import { useEffect, useLayoutEffect, useRef, useState, type CSSProperties } from "react";
import { nextBlockBoundary, textCutAfter } from "../documents/blockBoundaries";
import { textToHtml } from "../documents/model";
import { sanitizeFrameHtml, tidyEditedMarkup } from "../documents/sanitize";
import type { PhoneticMap } from "../languages";
import { normalizePoems } from "../typesetting/poetry";
import { restoreKashida } from "../typesetting/kashida";
import { useEditorKashida } from "./editorKashida";
import { caretToEnd, formatEventName } from "./frameEdit";
import { renderedText } from "./renderedText";
import { handleBeforeInput, handleDragEnd, handleDragStart, handleDrop, handleKeyDown, handlePaste, type TypingContext } from "./typing";

/**
 * Above this much markup an editor holds far more than its frame shows (page flow is about to
 * move it on): paragraphs well past the frame's bottom are then laid out only when they come
 * into view, so a long paste or replaced text does not lay out hundreds of pages at once.
 */
const longMarkup = 60_000;

function markLongText(editor: HTMLElement, long: boolean): void {
  editor.toggleAttribute("data-long-text", long);
}

/**
 * Of a text far longer than any page, the editor shows only its beginning until page flow has
 * moved the rest on: parsing and drawing a whole book in one editor would hold up the window.
 */
const shownOfLongMarkup = 24_000;

interface Shown {
  markup: string;
  /** False while the editor shows only the beginning of its markup. */
  whole: boolean;
}

function shownMarkup(html: string | undefined, fallbackText: string): Shown {
  const markup = html || textToHtml(fallbackText);
  let end = markup.length > longMarkup ? nextBlockBoundary(markup, 0, shownOfLongMarkup) : null;
  // a paragraph longer than a page or two is shown up to a place inside its text
  if (end !== null && end > 2 * shownOfLongMarkup) end = textCutAfter(markup, shownOfLongMarkup);
  if (end === null || end >= markup.length) return { markup: html ? sanitizeFrameHtml(markup) : markup, whole: true };
  return { markup: sanitizeFrameHtml(markup.slice(0, end)), whole: false };
}

export interface FrameEditorProps {
  frameId: string;
  readOnly?: boolean;
  html?: string;
  fallbackText: string;
  phonetic: boolean;
  lang: string;
  dir: string;
  keyboardDir: string;
  phoneticMap?: PhoneticMap;
  altMap?: PhoneticMap;
  style: CSSProperties;
  onChange(html: string, text: string, formatted: boolean): void;
  revision: number;
}

export function FrameEditor(props: FrameEditorProps) {
  const { frameId, readOnly = false, html, fallbackText, revision, style } = props;
  const ref = useRef<HTMLDivElement>(null);
  const filled = useRef(false);
  const lastRevision = useRef(revision);
  const lastReported = useRef("");
  // The stored content the editor shows: what it was filled with or last reported.
  const shownSource = useRef<{ html: string | undefined; fallbackText: string } | null>(null);
  const [partial, setPartial] = useState(false);
  const partialNow = useRef(false);
  const latest = useRef(props);
  latest.current = props;

  // Sends the editor's text to the store unless it already went there.
  const report = useRef((formatted: boolean): void => {
    const editor = ref.current;
    // the rest of a partly shown text is not in the editor: what it holds is not the frame's text
    if (!editor || latest.current.readOnly || editor.dataset.formatting === "true" || partialNow.current) return;
    restoreKashida(editor);
    normalizePoems(editor);
    // a command's change: what the engine added beside it is not the document's
    if (formatted) tidyEditedMarkup(editor);
    const content = editor.innerHTML;
    if (content === lastReported.current) return;
    lastReported.current = content;
    shownSource.current = { html: content, fallbackText: "" };
    markLongText(editor, content.length > longMarkup);
    latest.current.onChange(content, renderedText(editor), formatted);
  }).current;

  useLayoutEffect(() => {
    const editor = ref.current;
    if (!editor) return;
    const focused = editor.contains(document.activeElement);
    const revisionChanged = revision !== lastRevision.current;
    lastRevision.current = revision;
    const source = shownSource.current;
    const differs = !source || source.html !== html || (!html && source.fallbackText !== fallbackText);
    // Another revision refills an editor only where its text differs: page flow raises the
    // revision for hundreds of pages whose editors already show their text. With the focus, only
    // a new revision refills it, so typing that the store follows is not rewritten.
    if (filled.current && !(differs && (!focused || revisionChanged))) return;
    const shown = shownMarkup(html, fallbackText);
    restoreKashida(editor);
    markLongText(editor, !shown.whole || shown.markup.length > longMarkup);
    editor.innerHTML = shown.markup;
    // As the engine writes it back (colours, entities), so leaving the editor untouched reports nothing.
    lastReported.current = editor.innerHTML;
    shownSource.current = { html, fallbackText };
    partialNow.current = !shown.whole;
    setPartial(!shown.whole);
    filled.current = true;
    if (revisionChanged && focused) caretToEnd(editor);
  }, [html, fallbackText, revision]);

  useEffect(() => {
    try {
      document.execCommand("defaultParagraphSeparator", false, "div");
    } catch {
      // not every engine knows the command; Enter then makes whatever it makes
    }
  }, []);

  useEffect(() => {
    const editor = ref.current;
    if (!editor || readOnly) return;
    const context = (): TypingContext => {
      const p = latest.current;
      return {
        lang: p.lang,
        dir: p.dir,
        keyboardDir: p.keyboardDir,
        phonetic: p.phonetic,
        phoneticMap: p.phoneticMap,
        altMap: p.altMap,
        report: () => report(false),
      };
    };
    const listeners: [string, (event: Event) => void][] = [
      ["beforeinput", (e) => handleBeforeInput(editor, e as InputEvent, context())],
      ["keydown", (e) => handleKeyDown(editor, e as KeyboardEvent, context())],
      ["paste", (e) => handlePaste(editor, e as ClipboardEvent, context())],
      ["dragstart", () => handleDragStart(editor)],
      ["dragend", handleDragEnd],
      ["drop", (e) => handleDrop(editor, e as DragEvent, context())],
      ["input", () => report(false)],
      [formatEventName, () => report(true)],
      // whatever the editor holds is the store's before the focus goes elsewhere
      ["focusout", () => report(false)],
    ];
    for (const [name, listener] of listeners) editor.addEventListener(name, listener);
    return () => {
      for (const [name, listener] of listeners) editor.removeEventListener(name, listener);
    };
  }, [readOnly, report]);

  useEditorKashida(ref, readOnly, [html, revision], [
    style.fontFamily,
    style.fontSize,
    style.letterSpacing,
    style.lineHeight,
    style.textAlign,
  ]);

  return (
    <div
      ref={ref}
      className="text-frame-edit"
      data-frame-id={frameId}
      contentEditable={!readOnly && !partial}
      suppressContentEditableWarning
      aria-busy={partial || undefined}
      role={readOnly ? undefined : "textbox"}
      aria-label={readOnly ? undefined : "Document text"}
      aria-multiline={readOnly ? undefined : true}
      dir={props.dir}
      lang={props.lang}
      spellCheck={false}
      autoCorrect="off"
      autoCapitalize="off"
      style={style}
    />
  );
}
