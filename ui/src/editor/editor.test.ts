import { beforeEach, describe, expect, it } from "vitest";
import { blockAtCaret, getSelectedBlocks, hasNoLetters } from "./blocks";
import { withFrameEdit, formatEventName } from "./frameEdit";
import { hasRichFormatting } from "./richFormatting";
import { letterDirection } from "./typing";

describe("rich formatting", () => {
  it.each([
    ['<div style="text-align: center;">x</div>', true],
    ['<div dir="ltr">x</div>', true],
    ["<ul><li>x</li></ul>", true],
    ['<div data-varqel-poem="stacked"></div>', true],
    ['<span style="color: red">x</span>', true],
    ['<span style="background-color:#fff">x</span>', true],
    ['<font color="red">x</font>', true],
    ["<div>plain <b>bold</b> text</div>", false],
    ['<span style="font-weight: 700">x</span>', false],
    ['<div data-color="x">x</div>', false],
    ["", false],
  ])("%s → %s", (html, rich) => {
    expect(hasRichFormatting(html)).toBe(rich);
  });
});

function editorWith(html: string): HTMLElement {
  document.body.innerHTML = `<div class="text-frame-edit" contenteditable="true" data-frame-id="f1" dir="rtl">${html}</div>`;
  return document.querySelector<HTMLElement>(".text-frame-edit")!;
}

describe("selected blocks", () => {
  it("gives the innermost blocks a range touches, leaving out one it only ends at the start of", () => {
    const editor = editorWith("<div>one</div><div>two</div><div>three</div>");
    const [one, two, three] = Array.from(editor.children);
    const range = document.createRange();
    range.setStart(one.firstChild!, 1);
    range.setEnd(three.firstChild!, 0);
    expect(getSelectedBlocks(editor, range)).toEqual([one, two]);
  });

  it("gives the block round a collapsed caret, or the first block when the caret is outside any", () => {
    const editor = editorWith("<blockquote><div>a</div></blockquote><div>b</div>");
    const range = document.createRange();
    range.setStart(editor.lastChild!.firstChild!, 1);
    expect(getSelectedBlocks(editor, range)).toEqual([editor.lastChild]);
    range.setStart(editor, 0);
    range.collapse(true);
    expect(getSelectedBlocks(editor, range)).toEqual([editor.querySelector("blockquote div")]);
  });

  it("wraps loose text into one paragraph and keeps the caret in place", () => {
    const editor = editorWith("loose text");
    const range = document.createRange();
    range.setStart(editor.firstChild!, 5);
    range.collapse(true);
    const block = blockAtCaret(editor, range);
    expect(editor.innerHTML).toBe("<div>loose text</div>");
    expect(block).toBe(editor.firstChild);
    const caret = document.getSelection()!.getRangeAt(0);
    expect([caret.startContainer.textContent, caret.startOffset]).toEqual(["loose text", 5]);
  });

  it("tells letters from digits and marks", () => {
    expect(hasNoLetters(editorWith("<div>123 ۔</div>").firstChild!)).toBe(true);
    expect(hasNoLetters(editorWith("<div>١ب</div>").firstChild!)).toBe(false);
  });
});

describe("typed letter direction", () => {
  it.each([
    ["hello", "ltr"],
    ["پاکستان", "rtl"],
    ["1a", "ltr"],
    ["12", null],
  ])("%s runs %s", (text, dir) => {
    expect(letterDirection(text)).toBe(dir);
  });
});

describe("the edit bracket", () => {
  beforeEach(() => {
    document.body.innerHTML = "";
  });

  it("does nothing and announces nothing without a text frame", () => {
    let announced = 0;
    document.addEventListener(formatEventName, () => announced++, true);
    expect(withFrameEdit(() => undefined)).toBe(false);
    expect(announced).toBe(0);
  });
});
