import { beforeEach, describe, expect, it } from "vitest";
import { useDocumentStore } from "../documents/store";
import { textFramesInReadingOrder, readingOrderText } from "../documents/readingOrder";
import type { Frame, Page } from "../documents/model";
import { gatherLooseRuns, getSelectedBlocks } from "./blocks";
import { clampFontSize, normalizeAngle, rotateSelectedFrame, stepFontSize, steppedFontSize } from "./frameFormat";
import { listNumberStyle } from "./paragraphs";
import { wordCount } from "./clipboard";

describe("frame sizes and turns", () => {
  it.each([
    [13, 1, 14],
    [13, -1, 12],
    [400, 1, 400],
    [8, -1, 8],
    [7, -1, 8],
    [401, 1, 400],
    [32, 1, 36],
    [12.5, 1, 14],
  ] as const)("from %s, a step of %s gives %s", (size, step, expected) => {
    expect(steppedFontSize(size, step)).toBe(expected);
  });

  it.each([
    [1000, 400],
    [7, 8],
    [12.345, 12.3],
    [-3, 8],
  ])("clamps %s to %s", (size, expected) => {
    expect(clampFontSize(size)).toBe(expected);
  });

  it.each([
    [270, -90],
    [-270, 90],
    [180, 180],
    [-180, 180],
    [540, 180],
    [360, 0],
    [-0, 0],
    [-360, 0],
  ])("normalises %s° to %s°", (angle, expected) => {
    expect(Object.is(normalizeAngle(angle), expected)).toBe(true);
  });

  it("rotates a picture and leaves the main frame upright; Increase Font Size keeps 400 and 8 at the ends", () => {
    const store = useDocumentStore.getState();
    store.newDocument();
    const page = useDocumentStore.getState().pages[0];
    store.addFrameAt(page.id, "image", { x: 10, y: 10, width: 100, height: 100 });
    const picture = useDocumentStore.getState().pages[0].frames.find((frame) => frame.kind === "image")!;
    store.selectFrame(picture.id);
    for (let i = 0; i < 3; i++) rotateSelectedFrame(90);
    const turned = () => useDocumentStore.getState().getSelectedFrame()!.frame.rotation;
    expect(turned()).toBe(-90);
    rotateSelectedFrame();
    expect(turned()).toBe(0);

    const main = page.frames.find((frame) => frame.isPageFrame)!;
    store.selectFrame(main.id);
    rotateSelectedFrame(90);
    expect(turned() ?? 0).toBe(0);
    store.updateFrame(page.id, main.id, { fontSize: 400 });
    stepFontSize(1);
    expect(useDocumentStore.getState().getSelectedFrame()!.frame.fontSize).toBe(400);
  });
});

describe("list markers by language", () => {
  it.each([
    ["ar", "arabic-indic"],
    ["ur", "persian"],
    ["fa", "persian"],
    ["ur-h", "persian"],
    ["en", "decimal"],
    ["ps", "decimal"],
  ])("%s numbers with %s", (lang, style) => {
    expect(listNumberStyle(lang)).toBe(style);
  });
});

function editorWith(html: string): HTMLElement {
  document.body.innerHTML = `<div class="text-frame-edit" contenteditable="true" data-frame-id="f1" dir="rtl">${html}</div>`;
  return document.querySelector<HTMLElement>(".text-frame-edit")!;
}

function caretAt(node: Node, offset: number): Range {
  const range = document.createRange();
  range.setStart(node, offset);
  range.collapse(true);
  document.getSelection()!.removeAllRanges();
  document.getSelection()!.addRange(range);
  return range;
}

describe("a frame's loose first line", () => {
  beforeEach(() => {
    document.body.innerHTML = "";
  });

  it("becomes its own paragraph when the caret is in it, so paragraph commands act on it alone", () => {
    const editor = editorWith("abc<div>def</div>");
    const range = caretAt(editor.firstChild!, 1);
    gatherLooseRuns(editor, range);
    expect(editor.innerHTML).toBe("<div>abc</div><div>def</div>");
    expect(getSelectedBlocks(editor, range)).toEqual([editor.firstChild]);
    const selection = document.getSelection()!.getRangeAt(0);
    expect([selection.startContainer.textContent, selection.startOffset]).toEqual(["abc", 1]);
  });

  it("keeps a caret that stands between the loose line and the first paragraph at the end of the line", () => {
    const editor = editorWith("abc<div>def</div>");
    const range = caretAt(editor, 1);
    gatherLooseRuns(editor, range);
    expect(editor.innerHTML).toBe("<div>abc</div><div>def</div>");
    expect(getSelectedBlocks(editor, range)).toEqual([editor.firstChild]);
  });

  it("is left alone when the caret is in a paragraph, and gathered with its inline marks when a selection crosses it", () => {
    const editor = editorWith("a<b>b</b>c<div>def</div>");
    const inside = caretAt(editor.lastChild!.firstChild!, 2);
    gatherLooseRuns(editor, inside);
    expect(editor.innerHTML).toBe("a<b>b</b>c<div>def</div>");

    const across = document.createRange();
    across.setStart(editor.firstChild!, 0);
    across.setEnd(editor.lastChild!.firstChild!, 1);
    gatherLooseRuns(editor, across);
    expect(editor.innerHTML).toBe("<div>a<b>b</b>c</div><div>def</div>");
    expect(getSelectedBlocks(editor, across)).toEqual(Array.from(editor.children));
    expect(across.toString()).toBe("abcd");
  });
});

function textFrame(id: string, patch: Partial<Frame>): Frame {
  return {
    id, x: 0, y: 0, width: 100, height: 100, text: "", fontSize: 32, fontKey: "noto-nastaliq", lang: "ur", dir: "rtl",
    bold: false, italic: false, underline: false, align: "right", color: "#000000", lineHeight: 1.7, letterSpacing: 0,
    fill: "transparent", borderWidth: 0, borderColor: "#000000", isPageFrame: false, kind: "text", ...patch,
  };
}

describe("Copy All's text", () => {
  it("takes each page's main frame first, then boxes top to bottom and right to left, skipping blank ones", () => {
    const pages = [
      {
        id: "p1", width: 794, height: 1123, margin: 40, pageNumber: { value: 0, style: "persian" },
        frames: [
          textFrame("low", { y: 500, x: 10, text: "low" }),
          textFrame("left", { y: 100, x: 10, text: "left", dir: "ltr" }),
          textFrame("right", { y: 100, x: 400, text: "right" }),
          textFrame("main", { isPageFrame: true, html: "<div>main one</div><div>two</div>\n", text: "" }),
          textFrame("blank", { y: 50, text: "  \n" }),
          { ...textFrame("picture", { y: 0 }), kind: "image" as const },
        ],
      },
      { id: "p2", width: 794, height: 1123, margin: 40, pageNumber: { value: 0, style: "persian" }, frames: [textFrame("next", { isPageFrame: true, text: "next\n\n" })] },
    ] as Page[];
    expect(textFramesInReadingOrder(pages).map((frame) => frame.id)).toEqual(["main", "blank", "right", "left", "low", "next"]);
    const { text, html } = readingOrderText(pages);
    expect(text).toBe("main one\ntwo\n\nright\n\nleft\n\nlow\n\nnext");
    expect(html).toBe(
      '<div dir="rtl"><div>main one</div><div>two</div>\n</div><div><br></div><div dir="rtl"><div>right</div></div><div><br></div>' +
        '<div dir="ltr"><div>left</div></div><div><br></div><div dir="rtl"><div>low</div></div><div><br></div>' +
        '<div dir="rtl"><div>next</div><div><br></div><div><br></div></div>',
    );
    expect(wordCount(text)).toBe(7);
  });
});
