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
