import { act } from "react";
import { createRoot, type Root } from "react-dom/client";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { useViewStore } from "../view/viewStore";
import { FrameEditor, type FrameEditorProps } from "./FrameEditor";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let root: Root;
let host: HTMLElement;
const reports: [string, string, boolean][] = [];

function props(patch: Partial<FrameEditorProps>): FrameEditorProps {
  return {
    frameId: "f1",
    fallbackText: "",
    phonetic: false,
    lang: "ur",
    dir: "rtl",
    keyboardDir: "rtl",
    style: {},
    revision: 0,
    onChange: (html, text, formatted) => reports.push([html, text, formatted]),
    ...patch,
  };
}

function render(patch: Partial<FrameEditorProps>) {
  act(() => root.render(<FrameEditor {...props(patch)} />));
  return host.querySelector<HTMLElement>(".text-frame-edit")!;
}

beforeEach(() => {
  // kashida needs layout, which jsdom lacks; the Chromium tests cover it
  useViewStore.setState({ kashida: false });
  host = document.createElement("div");
  document.body.appendChild(host);
  root = createRoot(host);
  reports.length = 0;
});

afterEach(() => {
  act(() => root.unmount());
  host.remove();
});

describe("frame editor content", () => {
  it("shows plain text of two lines as two paragraphs, escaped", () => {
    const editor = render({ fallbackText: "a <b>\n" });
    expect(editor.innerHTML).toBe("<div>a &lt;b&gt;</div><div><br></div>");
    expect(editor.getAttribute("contenteditable")).toBe("true");
    expect(editor.getAttribute("aria-label")).toBe("Document text");
  });

  it("is not rewritten under the caret when the stored copy follows the typing", () => {
    const editor = render({ html: "<div>ab</div>" });
    editor.focus();
    editor.firstChild!.firstChild!.textContent = "abc";
    const text = editor.firstChild!.firstChild!;
    const caret = document.createRange();
    caret.setStart(text, 2);
    document.getSelection()!.removeAllRanges();
    document.getSelection()!.addRange(caret);
    render({ html: "<div>a bit stale</div>" });
    expect(editor.innerHTML).toBe("<div>abc</div>");
    expect(document.getSelection()!.getRangeAt(0).startContainer).toBe(text);
  });

  it("is rewritten by a new revision even with the focus, the caret then at the end", () => {
    const editor = render({ html: "<div>ab</div>" });
    editor.focus();
    render({ html: "<div>undone</div>", revision: 1 });
    expect(editor.innerHTML).toBe("<div>undone</div>");
    const caret = document.getSelection()!.getRangeAt(0);
    expect(caret.collapsed).toBe(true);
    expect(caret.startContainer).toBe(editor);
    expect(caret.startOffset).toBe(editor.childNodes.length);
  });

  it("keeps its nodes on a new revision without the focus when it already shows the text, and is rewritten where it differs", () => {
    const editor = render({ html: "<div>ab</div>" });
    const paragraph = editor.firstChild;
    render({ html: "<div>ab</div>", revision: 1 });
    expect(editor.firstChild).toBe(paragraph);
    render({ html: "<div>moved on</div>", revision: 2 });
    expect(editor.innerHTML).toBe("<div>moved on</div>");
  });

  // Text the editor holds but the store has not had yet (typing whose report is still to come
  // when the focus leaves and the store changes): it goes to the store, and only a new revision
  // replaces it.
  it("sends its text on when the focus leaves, and shows what the store sends it afterwards", () => {
    const editor = render({ html: "<div>Pakistan </div>" });
    editor.focus();
    editor.firstChild!.firstChild!.textContent = "Pakistan zindabad";
    editor.blur();
    expect(reports.map(([html]) => html)).toEqual(["<div>Pakistan zindabad</div>"]);

    // page flow hands an editor without the focus its new text without a new revision
    render({ html: "<div>Pakistan zindabad</div>" });
    render({ html: "<div>Pakistan </div>" });
    expect(editor.innerHTML).toBe("<div>Pakistan </div>");

    editor.focus();
    editor.firstChild!.firstChild!.textContent = "Pakistan hamara";
    render({ html: "<div>Lahore</div>", revision: 1 });
    expect(editor.innerHTML).toBe("<div>Lahore</div>");
  });

  it("reports nothing when the focus comes and goes without an edit", () => {
    const editor = render({ html: '<div><span style="color: #ff0000">lal</span> &amp; <b>x</b></div>' });
    editor.focus();
    editor.blur();
    expect(reports).toEqual([]);
  });

  it("marks text far longer than any page as long, and drops the mark once the text is short again", () => {
    const long = "<div>" + "ا".repeat(70_000) + "</div>";
    const editor = render({ html: long });
    expect(editor.hasAttribute("data-long-text")).toBe(true);
    render({ html: "<div>short</div>", revision: 1 });
    expect(editor.hasAttribute("data-long-text")).toBe(false);
    editor.innerHTML = long;
    editor.dispatchEvent(new Event("input"));
    expect(editor.hasAttribute("data-long-text")).toBe(true);
  });

  it("shows only the beginning of a book-long text, editable and reporting again once the text is a page long", () => {
    const paragraphs = Array.from({ length: 6000 }, (_, i) => `<div>سطر ${i}</div>`);
    const editor = render({ html: paragraphs.join("") });
    expect(editor.firstElementChild!.outerHTML).toBe(paragraphs[0]);
    expect(editor.childElementCount).toBeGreaterThan(100);
    expect(editor.childElementCount).toBeLessThan(paragraphs.length / 2);
    expect(editor.getAttribute("contenteditable")).toBe("false");
    expect(editor.getAttribute("aria-busy")).toBe("true");
    expect(editor.hasAttribute("data-long-text")).toBe(true);
    editor.dispatchEvent(new Event("input"));
    editor.dispatchEvent(new Event("varqel-format"));
    expect(reports).toHaveLength(0);

    const page = paragraphs.slice(0, 20).join("");
    render({ html: page, revision: 1 });
    expect(editor.innerHTML).toBe(page);
    expect(editor.getAttribute("contenteditable")).toBe("true");
    expect(editor.hasAttribute("aria-busy")).toBe(false);
    editor.firstChild!.textContent = "بدلا";
    editor.dispatchEvent(new Event("input"));
    expect(reports).toHaveLength(1);
  });

  it.each([
    ["one word", "<div>" + "x".repeat(600_000) + "</div>"],
    ["one paragraph of words with formatting", "<div>" + "لفظ <b>موٹا &amp; لفظ</b> ".repeat(30_000) + "</div>"],
  ])("shows only the beginning of a book-long paragraph: %s", (_name, html) => {
    const whole = document.createElement("div");
    whole.innerHTML = html;
    const editor = render({ html });
    const shown = editor.textContent!;
    expect(whole.textContent!.startsWith(shown)).toBe(true);
    expect(shown.length).toBeGreaterThan(10_000);
    expect(shown.length).toBeLessThan(whole.textContent!.length / 4);
    expect(editor.getAttribute("aria-busy")).toBe("true");
    expect(editor.getAttribute("contenteditable")).toBe("false");
  }, 30_000); // jsdom parses the whole book-long text twice

  it("reports a command's change once as forced, and nothing while a command is working", () => {
    const editor = render({ html: "<div>ab</div>" });
    editor.dataset.formatting = "true";
    editor.innerHTML = '<div style="text-align: center;">ab</div>';
    editor.dispatchEvent(new Event("input"));
    expect(reports).toHaveLength(0);
    delete editor.dataset.formatting;
    editor.dispatchEvent(new Event("varqel-format"));
    editor.dispatchEvent(new Event("varqel-format"));
    expect(reports).toHaveLength(1);
    expect(reports[0][0]).toBe('<div style="text-align: center;">ab</div>');
    expect(reports[0][2]).toBe(true);
  });

  it("is read-only in print preview and reports nothing", () => {
    const editor = render({ html: "<div>ab</div>", readOnly: true });
    expect(editor.getAttribute("contenteditable")).toBe("false");
    expect(editor.getAttribute("role")).toBeNull();
    editor.dispatchEvent(new Event("input"));
    expect(reports).toHaveLength(0);
  });
});
