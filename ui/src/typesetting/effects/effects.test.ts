import { beforeEach, describe, expect, it } from "vitest";
import { trackSelection } from "../../editor/selection";
import { applyEffectToRange, currentEffect } from "./applyEffect";
import { effectCss, type TextEffect } from "./effectCss";

describe("effect CSS", () => {
  it.each<[string, TextEffect, Record<string, string>]>([
    ["outline under the fill, twice as wide", { outline: { width: 0.06, color: "#2f6fd6" } }, { "-webkit-text-stroke": "0.12em #2f6fd6", "paint-order": "stroke fill" }],
    ["hollow letters", { outline: { width: 0.04, color: "#000000", hollow: true } }, { "-webkit-text-stroke": "0.04em #000000", "-webkit-text-fill-color": "transparent" }],
    ["soft shadow at 0.85", { shadow: { x: -0.06, y: 0.06, blur: 0.06, color: "#7f7f7f" } }, { "text-shadow": "-0.06em 0.06em 0.06em rgba(127, 127, 127, 0.85)" }],
    ["hard shadow at full opacity", { shadow: { x: 0.05, y: 0.05, blur: 0, color: "#7F7F7F" } }, { "text-shadow": "0.05em 0.05em 0em rgba(127, 127, 127, 1)" }],
    ["a colour that is not #rrggbb as it is", { shadow: { x: 0.1, y: 0.1, blur: 0.2, color: "red" } }, { "text-shadow": "0.1em 0.1em 0.2em red" }],
    [
      "glow in three rings after the shadow",
      { shadow: { x: 0.05, y: 0.05, blur: 0, color: "#7f7f7f" }, glow: { size: 0.16, color: "#d4a017" } },
      { "text-shadow": "0.05em 0.05em 0em rgba(127, 127, 127, 1), 0 0 0.08em #d4a017, 0 0 0.16em #d4a017, 0 0 0.288em rgba(212, 160, 23, 0.6)" },
    ],
    ["glow sizes rounded to three decimals", { glow: { size: 0.1234567, color: "#fff" } }, { "text-shadow": "0 0 0.062em #fff, 0 0 0.123em #fff, 0 0 0.222em #fff" }],
    ["tight reflection", { reflection: "tight" }, { display: "inline-block", "-webkit-box-reflect": "below -0.35em linear-gradient(transparent 72%, rgba(255, 255, 255, 0.5))" }],
    ["full reflection", { reflection: "full" }, { display: "inline-block", "-webkit-box-reflect": "below -0.35em linear-gradient(transparent 15%, rgba(255, 255, 255, 0.5))" }],
    ["no effect", {}, {}],
  ])("%s", (_what, effect, css) => {
    expect(effectCss(effect)).toEqual(css);
  });
});

const glow = { glow: { size: 0.16, color: "#d4a017" } };
const outline = { outline: { width: 0.06, color: "#2f6fd6" } };
const fx = (effect: TextEffect) => JSON.stringify(effect).replace(/"/g, "&quot;");

function editorWith(html: string): HTMLElement {
  document.body.innerHTML = `<div class="text-frame-edit" contenteditable="true" data-frame-id="f1" dir="rtl">${html}</div>`;
  return document.querySelector<HTMLElement>(".text-frame-edit")!;
}

/** Each paragraph as its runs: [text, effect JSON or null]. */
function runsOf(editor: HTMLElement): [string, string | null][][] {
  return Array.from(editor.children).map((block) =>
    Array.from(block.childNodes).map((node) => [node.textContent ?? "", (node as Element).getAttribute?.("data-varqel-fx") ?? null]),
  );
}

function rangeOf(start: [Node, number], end: [Node, number] = start): Range {
  const range = document.createRange();
  range.setStart(...start);
  range.setEnd(...end);
  return range;
}

const textIn = (editor: HTMLElement, selector: string) => editor.querySelector(selector)!.firstChild!;

describe("applying an effect", () => {
  beforeEach(() => document.getSelection()?.removeAllRanges());

  it("with nothing selected gives every paragraph, the first typed line too, a span of its own", () => {
    const editor = editorWith("ایک<div>دو</div><div><br></div><div>تین</div>");
    applyEffectToRange(editor, rangeOf([editor.lastChild!.firstChild!, 1]), outline);
    expect(runsOf(editor)).toEqual([[["ایک", JSON.stringify(outline)]], [["دو", JSON.stringify(outline)]], [["", null]], [["تین", JSON.stringify(outline)]]]);
    const selection = document.getSelection()!.getRangeAt(0);
    expect(selection.toString()).toBe("ایکدوتین");
  });

  it("takes a selection from the first typed line into the next as two paragraphs", () => {
    const editor = editorWith("abc<div>def</div>");
    applyEffectToRange(editor, rangeOf([editor.firstChild!, 1], [textIn(editor, "div"), 2]), glow);
    expect(runsOf(editor)).toEqual([[["a", null], ["bc", JSON.stringify(glow)]], [["de", JSON.stringify(glow)], ["f", null]]]);
  });

  it("inside an effect span splits it in three: the middle has only the new effect", () => {
    const editor = editorWith(`<div><span data-varqel-fx="${fx(glow)}">abcdef</span></div>`);
    const text = textIn(editor, "span");
    applyEffectToRange(editor, rangeOf([text, 2], [text, 4]), outline);
    expect(runsOf(editor)).toEqual([[["ab", JSON.stringify(glow)], ["cd", JSON.stringify(outline)], ["ef", JSON.stringify(glow)]]]);
    expect(editor.querySelectorAll("[data-varqel-fx] [data-varqel-fx]")).toHaveLength(0);
    expect(document.getSelection()!.toString()).toBe("cd");
  });

  it("removing inside an effect span leaves the old effect before and after, and keeps other markup", () => {
    const editor = editorWith(`<div><span data-varqel-fx="${fx(glow)}">ab<b>cd</b>ef</span></div>`);
    applyEffectToRange(editor, rangeOf([textIn(editor, "b"), 0], [textIn(editor, "b"), 2]), null);
    expect(runsOf(editor)).toEqual([[["ab", JSON.stringify(glow)], ["cd", null], ["ef", JSON.stringify(glow)]]]);
    expect(editor.querySelector("div > b")?.textContent).toBe("cd");
    expect(document.getSelection()!.toString()).toBe("cd");
  });

  it("replaces effects inside the selection and drops a half left without text", () => {
    const editor = editorWith(`<div><span data-varqel-fx="${fx(glow)}">ab</span>cd</div>`);
    const div = editor.firstChild!;
    applyEffectToRange(editor, rangeOf([div, 0], [div.lastChild!, 2]), outline);
    expect(runsOf(editor)).toEqual([[["abcd", JSON.stringify(outline)]]]);
  });

  it("puts effects in table cells, not round the table", () => {
    const editor = editorWith('<table><tbody><tr><td><div>x</div></td><td>y</td></tr></tbody></table><div>z</div>');
    applyEffectToRange(editor, rangeOf([editor, 0]), outline);
    const spans = Array.from(editor.querySelectorAll("[data-varqel-fx]")).map((span) => [span.parentElement!.tagName, span.textContent]);
    expect(spans).toEqual([["DIV", "x"], ["TD", "y"], ["DIV", "z"]]);
  });
});

describe("the effect at the selection", () => {
  it.each([
    ["round the start", `<div><span data-varqel-fx="${fx(glow)}">ab</span></div>`, "span", glow],
    ["JSON that is not an object", `<div><span data-varqel-fx="[1]">ab</span></div>`, "span", null],
    ["broken JSON", `<div><span data-varqel-fx="{glow">ab</span></div>`, "span", null],
    ["none", "<div>ab</div>", "div", null],
  ])("%s", (_what, html, selector, expected) => {
    const editor = editorWith(html);
    const selection = document.getSelection()!;
    selection.removeAllRanges();
    selection.addRange(rangeOf([textIn(editor, selector), 1]));
    trackSelection();
    expect(currentEffect()).toEqual(expected);
  });

  it("is that of the first effect span a selection touches when it starts outside one", () => {
    const editor = editorWith(`<div>ab<span data-varqel-fx="${fx(outline)}">cd</span><span data-varqel-fx="${fx(glow)}">ef</span></div>`);
    const selection = document.getSelection()!;
    selection.removeAllRanges();
    selection.addRange(rangeOf([editor.firstChild!.firstChild!, 0], [textIn(editor, "span:last-child"), 1]));
    trackSelection();
    expect(currentEffect()).toEqual(outline);
  });
});
