import { afterEach, describe, expect, it } from "vitest";
import {
  buildPoemHtml,
  deletePoemRange,
  getMisraRows,
  getPoemWidth,
  handlePoemKey,
  htmlToPlainText,
  isStanzaEnd,
  makeCouplets,
  normalizePoems,
  pasteIntoPoem,
  poemTemplateHtml,
  setPoemWidthAttr,
  splitStanzas,
  toggleStanzaEnd,
  unmakePoem,
} from ".";
import { setCaret } from "./dom";

function editorWith(html: string): HTMLElement {
  const editor = document.createElement("div");
  editor.className = "text-frame-edit";
  editor.contentEditable = "true";
  editor.innerHTML = html;
  document.body.append(editor);
  return editor;
}

afterEach(() => document.body.replaceChildren());

function rowTexts(root: Element): string[] {
  return getMisraRows(root.querySelector("[data-varqel-poem]")!).map((r) => r.textContent ?? "");
}

function rowMarks(root: Element): string[] {
  return getMisraRows(root.querySelector("[data-varqel-poem]")!).map((r) => r.getAttribute("data-varqel-misra")!);
}

function caret(): { node: Node; offset: number } {
  const r = document.getSelection()!.getRangeAt(0);
  return { node: r.startContainer, offset: r.startOffset };
}

function key(k: string, shiftKey = false) {
  let prevented = false;
  return {
    event: {
      key: k,
      shiftKey,
      ctrlKey: false,
      metaKey: false,
      altKey: false,
      isComposing: false,
      preventDefault: () => (prevented = true),
    },
    prevented: () => prevented,
  };
}

describe("building poems", () => {
  it.each([
    ["three lines give two shers, the fourth misra empty", ["a", "b", "c"], [["a", "b", "c", ""], ["", "", "", ""]]],
    ["a blank line starts a stanza; the row before it ends one", ["a", "b", " ", "", "c", "d"], [["a", "b", "c", "d"], ["", "end", "", ""]]],
    ["nothing gives one empty sher", ["  ", ""], [["", ""], ["", ""]]],
  ])("%s", (_name, lines, [texts, marks]) => {
    const box = editorWith(buildPoemHtml(splitStanzas(lines)));
    expect(rowTexts(box)).toEqual(texts);
    expect(rowMarks(box)).toEqual(marks);
    getMisraRows(box.firstElementChild!).forEach((row, i) => {
      if (texts[i] === "") expect(row.innerHTML).toBe("<br>");
    });
  });

  it("writes layout then ornament before the rows and escapes misra text", () => {
    expect(buildPoemHtml([["<x>&"]], "side", "star")).toBe(
      '<div data-varqel-poem="side" data-varqel-poem-orn="star"><div data-varqel-misra="">&lt;x&gt;&amp;</div><div data-varqel-misra=""><br></div></div>',
    );
    expect(buildPoemHtml([["a", "b"]], "band", "none")).not.toContain("data-varqel-poem-orn");
  });

  it.each([
    ["ghazal", "stacked", 12, 0],
    ["nazm", "stacked", 12, 2],
    ["tarkeeb", "band", 12, 1],
  ])("the %s template is a %s poem of %i misras with %i stanza ends", (kind, layout, rows, ends) => {
    const box = editorWith(poemTemplateHtml(kind));
    const poem = box.querySelector("[data-varqel-poem]")!;
    expect(poem.getAttribute("data-varqel-poem")).toBe(layout);
    expect(rowTexts(box)).toHaveLength(rows);
    expect(rowMarks(box).filter((m) => m === "end")).toHaveLength(ends);
  });

  it("the free-verse template has no poem, and every template reads back as lines", () => {
    expect(poemTemplateHtml("azad")).not.toContain("data-varqel-poem");
    expect(htmlToPlainText(poemTemplateHtml("azad")).split("\n")).toEqual([
      "نظم کا عنوان",
      "شاعر کا نام",
      "آزاد نظم کی پہلی سطر",
      "دوسری سطر — چھوٹی یا بڑی، جیسی چاہیں",
      "تیسری سطر",
      "",
      "نئے بند کی پہلی سطر",
      "اگلی سطر",
      "",
    ]);
    expect(htmlToPlainText(poemTemplateHtml("ghazal")).split("\n")[1]).toBe("مطلع کا پہلا مصرع یہاں لکھیے");
  });
});

describe("htmlToPlainText", () => {
  it.each([
    ["a bare first line is kept", "first  line<div>second</div><div><br></div>", "first line\nsecond\n"],
    ["loose text with inline markup is one line", "one <b>two</b><br><div>three</div>four", "one two\nthree\nfour"],
    ["each poem row is a line", '<div data-varqel-poem=""><div data-varqel-misra="">a  b</div><div data-varqel-misra="end">c</div></div>', "a b\nc"],
    ["white space between blocks is not a line", "<div>x</div>\n  <div>y</div>", "x\ny"],
  ])("%s", (_name, html, text) => {
    expect(htmlToPlainText(html)).toBe(text);
  });
});

describe("making and unmaking couplets", () => {
  it("turns three selected lines into two shers and leaves the caret at the end of the last row", () => {
    const box = editorWith("<div>a</div><div>b</div><div>c</div>");
    const blocks = Array.from(box.children) as HTMLElement[];
    setCaret(blocks[0].firstChild!, 0);
    expect(makeCouplets(box, blocks)).toBeNull();
    expect(rowTexts(box)).toEqual(["a", "b", "c", ""]);
    expect(box.lastElementChild!.outerHTML).toBe("<div><br></div>");
    expect(getMisraRows(box.firstElementChild!)[3].contains(caret().node)).toBe(true);
  });

  it("on an empty line makes one empty sher with the caret in its first misra", () => {
    const box = editorWith("<div><br></div>");
    const line = box.firstElementChild as HTMLElement;
    setCaret(line, 0);
    expect(makeCouplets(box, [line])).toBeNull();
    expect(rowTexts(box)).toEqual(["", ""]);
    const first = getMisraRows(box.firstElementChild!)[0];
    expect(caret().node).toBe(first);
    expect(box.children).toHaveLength(2);
  });

  it.each([
    ["the caret is in a poem", buildPoemHtml([["a", "b"]]), "The cursor is already in a poem."],
    [
      "the lines are list items",
      "<ul><li>a</li><li>b</li></ul>",
      "Select the lines of the poem first — ordinary lines of text, not a list, a table or a poem that is already made — then choose Make Couplets.",
    ],
  ])("refuses when %s", (_name, html, message) => {
    const box = editorWith(html);
    const blocks = Array.from(box.querySelectorAll<HTMLElement>("[data-varqel-misra], li"));
    setCaret(blocks[0].firstChild!, 0);
    const before = box.innerHTML;
    expect(makeCouplets(box, blocks)).toBe(message);
    expect(box.innerHTML).toBe(before);
  });

  it("back to ordinary paragraphs gives centred lines with an empty line between stanzas", () => {
    const box = editorWith(buildPoemHtml([["a", "b"], ["c", "d"]]));
    unmakePoem(box.firstElementChild as HTMLElement);
    expect(box.innerHTML).toBe(
      '<div style="text-align: center;">a</div><div style="text-align: center;">b</div><div><br></div>' +
        '<div style="text-align: center;">c</div><div style="text-align: center;">d</div>',
    );
  });

  it("a fixed width is written in px and removed again; a width set by page flow is not the user's", () => {
    const box = editorWith(buildPoemHtml([["a", "b"]]));
    const poem = box.firstElementChild as HTMLElement;
    setPoemWidthAttr(poem, 299.6);
    expect(poem.getAttribute("style")).toBe("width: 300px;");
    expect(getPoemWidth(poem)).toBe(300);
    setPoemWidthAttr(poem, null);
    expect(poem.hasAttribute("style")).toBe(false);
    poem.setAttribute("data-varqel-poem-split", "");
    poem.style.width = "12.5em";
    expect(getPoemWidth(poem)).toBeNull();
  });

  it("toggles the stanza end on the sher's second misra from either row", () => {
    const box = editorWith(buildPoemHtml([["a", "b", "c", "d"]]));
    const rows = getMisraRows(box.firstElementChild!);
    toggleStanzaEnd(rows[0]);
    expect(rowMarks(box)).toEqual(["", "end", "", ""]);
    expect(isStanzaEnd(rows[0])).toBe(true);
    toggleStanzaEnd(rows[1]);
    expect(rowMarks(box)).toEqual(["", "", "", ""]);
  });
});

describe("keys in misras", () => {
  it("Enter in the middle of a first misra moves the rest to the start of the second", () => {
    const box = editorWith(buildPoemHtml([["abc def", "xyz"]]));
    const [first, second] = getMisraRows(box.firstElementChild!);
    setCaret(first.firstChild!, 4);
    const k = key("Enter");
    expect(handlePoemKey(box, k.event)).toBe(true);
    expect(k.prevented()).toBe(true);
    expect(rowTexts(box)).toEqual(["abc", "def xyz"]);
    expect(caret()).toEqual({ node: second, offset: 0 });
  });

  it.each([
    ["Enter", false, ["", "", "", ""]],
    ["Shift+Enter", true, ["", "end", "", ""]],
  ])("%s at the end of a second misra makes a new empty sher", (_name, shift, marks) => {
    const box = editorWith(buildPoemHtml([["a", "b"]]));
    const second = getMisraRows(box.firstElementChild!)[1];
    setCaret(second.firstChild!, 1);
    expect(handlePoemKey(box, key("Enter", shift).event)).toBe(true);
    expect(rowTexts(box)).toEqual(["a", "b", "", ""]);
    expect(rowMarks(box)).toEqual(marks);
    expect(caret().node).toBe(getMisraRows(box.firstElementChild!)[2]);
  });

  it("plain Enter on a stanza end carries the end to the new sher", () => {
    const box = editorWith(buildPoemHtml([["a", "b"], ["c", "d"]]));
    setCaret(getMisraRows(box.firstElementChild!)[1].firstChild!, 1);
    handlePoemKey(box, key("Enter").event);
    expect(rowMarks(box)).toEqual(["", "", "", "end", "", ""]);
  });

  it("Backspace at the start of a second misra only moves the caret to the end of the first", () => {
    const box = editorWith(buildPoemHtml([["a", "b"]]));
    const [first, second] = getMisraRows(box.firstElementChild!);
    setCaret(second.firstChild!, 0);
    expect(handlePoemKey(box, key("Backspace").event)).toBe(true);
    expect(rowTexts(box)).toEqual(["a", "b"]);
    expect(caret()).toEqual({ node: first.firstChild, offset: 1 });
  });

  it("Backspace in the first misra of an empty sher removes it and passes its stanza end back", () => {
    const box = editorWith(buildPoemHtml([["a", "b", "", ""], ["c", "d"]]));
    const rows = getMisraRows(box.firstElementChild!);
    expect(rowMarks(box)).toEqual(["", "", "", "end", "", ""]);
    setCaret(rows[2], 0);
    expect(handlePoemKey(box, key("Backspace").event)).toBe(true);
    expect(rowTexts(box)).toEqual(["a", "b", "c", "d"]);
    expect(rowMarks(box)).toEqual(["", "end", "", ""]);
  });

  it("Backspace in the first row of a poem with no text leaves an empty line", () => {
    const box = editorWith("<div>x</div>" + buildPoemHtml([]));
    setCaret(getMisraRows(box.children[1])[0], 0);
    expect(handlePoemKey(box, key("Backspace").event)).toBe(true);
    expect(box.innerHTML).toBe("<div>x</div><div><br></div>");
  });

  it("leaves other keys, modified keys and text outside poems alone", () => {
    const box = editorWith("<div>plain</div>" + buildPoemHtml([["a", "b"]]));
    setCaret(box.firstElementChild!.firstChild!, 2);
    expect(handlePoemKey(box, key("Enter").event)).toBe(false);
    setCaret(getMisraRows(box.children[1])[0].firstChild!, 1);
    expect(handlePoemKey(box, { ...key("Enter").event, ctrlKey: true })).toBe(false);
    expect(handlePoemKey(box, { ...key("Enter").event, isComposing: true })).toBe(false);
    expect(handlePoemKey(box, key("a").event)).toBe(false);
  });
});

describe("deleting and pasting in poems", () => {
  function rangeOf(startNode: Node, startOffset: number, endNode: Node, endOffset: number): Range {
    const r = document.createRange();
    r.setStart(startNode, startOffset);
    r.setEnd(endNode, endOffset);
    return r;
  }

  it("removes two wholly selected shers", () => {
    const box = editorWith(buildPoemHtml([["a", "b", "c", "d", "e", "f"]]));
    const rows = getMisraRows(box.firstElementChild!);
    expect(deletePoemRange(box, rangeOf(rows[0].firstChild!, 0, rows[3].firstChild!, 1))).toBe(true);
    expect(rowTexts(box)).toEqual(["e", "f"]);
  });

  it("a selection from the middle of one misra to the middle of the next deletes only text", () => {
    const box = editorWith(buildPoemHtml([["abcd", "efgh"]]));
    const rows = getMisraRows(box.firstElementChild!);
    expect(deletePoemRange(box, rangeOf(rows[0].firstChild!, 2, rows[1].firstChild!, 2))).toBe(true);
    expect(rowTexts(box)).toEqual(["ab", "gh"]);
    const before = document.createRange();
    before.setStart(rows[0], 0);
    before.setEnd(caret().node, caret().offset);
    expect(rows[0].contains(caret().node) && before.toString()).toBe("ab");
  });

  it("does not take a selection that leaves the poem", () => {
    const box = editorWith("<div>xy</div>" + buildPoemHtml([["a", "b"]]));
    const rows = getMisraRows(box.children[1]);
    expect(deletePoemRange(box, rangeOf(box.firstChild!.firstChild!, 1, rows[0].firstChild!, 1))).toBe(false);
  });

  it("pasting four lines into an empty sher replaces it with two shers", () => {
    const box = editorWith(buildPoemHtml([["a", "b", "", ""]]));
    setCaret(getMisraRows(box.firstElementChild!)[2], 0);
    expect(pasteIntoPoem(box, ["1", "2", "3", "4"])).toBe(true);
    expect(rowTexts(box)).toEqual(["a", "b", "1", "2", "3", "4"]);
    expect(caret().node.textContent).toBe("4");
  });

  it("pasting into a sher with text puts the new shers after it", () => {
    const box = editorWith(buildPoemHtml([["a", "b", "c", "d"]]));
    setCaret(getMisraRows(box.firstElementChild!)[0].firstChild!, 1);
    pasteIntoPoem(box, ["1", "2", "3"]);
    expect(rowTexts(box)).toEqual(["a", "b", "1", "2", "3", "", "c", "d"]);
  });
});

describe("normalizePoems", () => {
  it.each([
    [
      "a nested poem is unwrapped into the outer one",
      '<div data-varqel-poem="stacked"><div data-varqel-misra="">a</div><div data-varqel-misra="">' +
        '<div data-varqel-poem="side"><div data-varqel-misra="">b</div><div data-varqel-misra="">c</div></div></div></div>',
      '<div data-varqel-poem="stacked"><div data-varqel-misra="">a</div><div data-varqel-misra="">b</div><div data-varqel-misra="">c</div></div>',
    ],
    [
      "loose children become rows and blocks in rows are flattened",
      '<div data-varqel-poem="stacked">\n <p data-varqel-style="body">a</p>x <b>y</b><div data-varqel-misra=""><div>b</div><div>c</div><br></div></div>',
      '<div data-varqel-poem="stacked"><p data-varqel-misra="">a</p><div data-varqel-misra="">x <b>y</b></div><div data-varqel-misra="">b c</div></div>',
    ],
    [
      "a stray row outside a poem loses its marker",
      '<div data-varqel-misra="end">a</div>',
      '<div>a</div>',
    ],
    ["a poem without text and without the caret becomes an empty line", buildPoemHtml([]), "<div><br></div>"],
  ])("%s", (_name, html, expected) => {
    const box = editorWith(html);
    document.getSelection()!.removeAllRanges();
    expect(normalizePoems(box)).toBe(true);
    expect(box.innerHTML).toBe(expected);
    expect(normalizePoems(box)).toBe(false);
  });
});
