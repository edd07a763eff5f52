import { describe, expect, it } from "vitest";
import { escapeHtml, pasteToLines, sanitizeFrameHtml, tidyEditedMarkup } from "./sanitize";
import { hostileMarkup, sanitizeCases } from "./sanitize.cases";

describe("sanitizeFrameHtml", () => {
  it.each(sanitizeCases)("$name", ({ input, expected }) => {
    expect(sanitizeFrameHtml(input)).toBe(expected);
  });

  it("gives empty and missing markup back unchanged", () => {
    expect(sanitizeFrameHtml("")).toBe("");
    expect(sanitizeFrameHtml(undefined)).toBeUndefined();
  });

  it.each(hostileMarkup)("leaves nothing active in %s", (input) => {
    const once = sanitizeFrameHtml(input);
    expect(once).not.toMatch(/<(img|svg|math|iframe|script|style|object|embed|a|input|form|base|meta|link)\b|\son\w+=|url\s*\(|javascript:/i);
    expect(sanitizeFrameHtml(once)).toBe(once);
  });
});

describe("tidyEditedMarkup", () => {
  it.each([
    ["a span of copied computed style is unwrapped",
      '<ul><li><span style="-webkit-tap-highlight-color: transparent;">متن</span></li></ul>', "<ul><li>متن</li></ul>"],
    ["an empty style goes, the marker stays", '<div data-varqel-misra="1" style="">a</div>', '<div data-varqel-misra="1">a</div>'],
    ["allowed properties stay beside a dropped one",
      '<div style="text-align: center; caret-color: red;">a<span style="color: red;">b</span></div>',
      '<div style="text-align: center;">a<span style="color: red;">b</span></div>'],
    ["a style with nothing to drop stays as written", '<table style="width:100%;border-collapse:collapse"></table>',
      '<table style="width:100%;border-collapse:collapse"></table>'],
    ["an effect keeps its inline-block", '<span data-varqel-fx="{}" style="display: inline-block;">a</span>',
      '<span data-varqel-fx="{}" style="display: inline-block;">a</span>'],
  ])("%s", (_what, markup, expected) => {
    const editor = document.createElement("div");
    editor.innerHTML = markup;
    tidyEditedMarkup(editor);
    expect(editor.innerHTML).toBe(expected);
  });

  // The command leaves the caret or selection in the span it wraps the line in.
  it.each([
    ["the caret at the end of the line", [3, 3]],
    ["a selection from the line's start to its end", [0, 3]],
    ["a selection made backwards", [2, 1]],
  ])("an unwrapped span keeps %s where it was in the text", (_what, [anchor, focus]) => {
    const editor = document.createElement("div");
    editor.innerHTML = '<ul><li><span style="-webkit-tap-highlight-color: transparent;">متن</span></li></ul>';
    document.body.append(editor);
    const text = editor.querySelector("span")!.firstChild!;
    document.getSelection()!.setBaseAndExtent(text, anchor, text, focus);
    tidyEditedMarkup(editor);
    const selection = document.getSelection()!;
    expect(editor.innerHTML).toBe("<ul><li>متن</li></ul>");
    expect([selection.anchorNode, selection.anchorOffset, selection.focusNode, selection.focusOffset]).toEqual([text, anchor, text, focus]);
    editor.remove();
  });

  it("keeps a selection from inside an unwrapped span to a place after it", () => {
    const editor = document.createElement("div");
    editor.innerHTML = '<div><span style="caret-color: red;">ab<b>c</b></span>de</div>';
    document.body.append(editor);
    const line = editor.firstChild!;
    const first = line.firstChild!.firstChild!;
    const last = line.lastChild!;
    document.getSelection()!.setBaseAndExtent(first, 1, line, 2);
    tidyEditedMarkup(editor);
    const selection = document.getSelection()!;
    expect(editor.innerHTML).toBe("<div>ab<b>c</b>de</div>");
    expect(selection.toString()).toBe("bcde");
    expect(selection.focusNode === line && line.childNodes[selection.focusOffset - 1]).toBe(last);
    editor.remove();
  });
});

describe("escapeHtml", () => {
  it("escapes ampersands and angle brackets but not quotes", () => {
    expect(escapeHtml(`<a href="x">&'`)).toBe(`&lt;a href="x"&gt;&amp;'`);
  });
});

function clipboard(entries: Record<string, string>) {
  return { getData: (format: string) => entries[format] ?? "" };
}

describe("pasteToLines", () => {
  it("turns Windows line ends and runs of blank lines into single blank lines", () => {
    expect(pasteToLines(clipboard({ "text/plain": "a\r\n\r\n\r\n\r\nb  \t\rc\u00a0d" }))).toEqual(["a", "", "b", "c d"]);
  });

  it("prefers plain text over markup", () => {
    expect(pasteToLines(clipboard({ "text/plain": "plain", "text/html": "<b>rich</b>" }))).toEqual(["plain"]);
  });

  it("reads markup without a plain form one line per block, tables one line per row", () => {
    const html =
      "<html><head><title>t</title><style>p{}</style></head><body><p>one<br>two</p>" +
      "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table><script>x</script></body></html>";
    expect(pasteToLines(clipboard({ "text/html": html }))).toEqual(["one", "two", "ab", "c", ""]);
  });

  it("gives no lines for data without text or markup", () => {
    expect(pasteToLines(clipboard({}))).toEqual([]);
  });
});
