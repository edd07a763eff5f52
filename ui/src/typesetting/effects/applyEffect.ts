// Putting a text effect on the selected text of a frame editor (or on all of it), taking it off,
// and reading the effect at the selection.
import { gatherLooseRuns } from "../../editor/blocks";
import { withFrameEdit } from "../../editor/frameEdit";
import { elementOf, getEditorSelection } from "../../editor/selection";
import { effectAttribute, effectCss, effectProperties, isEmptyEffect, parseEffect, type TextEffect } from "./effectCss";

const effectBlockSelector = "div, p, li, h1, h2, h3, h4, h5, h6, blockquote, td, th";
const effectSelector = `[${effectAttribute}]`;

/** The effect round the selection's start, else of the first effect element the selection touches. */
export function currentEffect(): TextEffect | null {
  const tracked = getEditorSelection();
  if (!tracked) return null;
  const { host, range } = tracked;
  for (let at = elementOf(range.startContainer); at && at !== host; at = at.parentElement) {
    if (at.hasAttribute(effectAttribute)) return parseEffect(at.getAttribute(effectAttribute));
  }
  const touched = Array.from(host.querySelectorAll(effectSelector)).find((element) => range.intersectsNode(element));
  return touched ? parseEffect(touched.getAttribute(effectAttribute)) : null;
}

function innermostBlocks(editor: HTMLElement): HTMLElement[] {
  return Array.from(editor.querySelectorAll<HTMLElement>(effectBlockSelector)).filter(
    (block) => !block.querySelector(effectBlockSelector),
  );
}

/** The part of the range that lies inside the element. */
function partInside(range: Range, element: Node): Range {
  const part = document.createRange();
  part.selectNodeContents(element);
  if (range.compareBoundaryPoints(Range.START_TO_START, part) > 0) part.setStart(range.startContainer, range.startOffset);
  if (range.compareBoundaryPoints(Range.END_TO_END, part) < 0) part.setEnd(range.endContainer, range.endOffset);
  return part;
}

function unwrap(element: Element): Node[] {
  const contents = Array.from(element.childNodes);
  element.replaceWith(...contents);
  return contents;
}

function stripEffects(root: DocumentFragment): void {
  for (const element of Array.from(root.querySelectorAll<HTMLElement>(effectSelector))) {
    element.removeAttribute(effectAttribute);
    for (const property of effectProperties) element.style.removeProperty(property);
    if (element.getAttribute("style")?.trim() === "") element.removeAttribute("style");
    if (element.tagName === "SPAN" && element.attributes.length === 0) unwrap(element);
  }
}

/**
 * A new span inside an older effect span takes that span's place in the middle: the older
 * effect keeps the text before and after it, and a half left without text goes.
 */
function splitEnclosingEffect(span: HTMLElement, block: Node): void {
  let outer: Element | null = null;
  for (let at = span.parentElement; at && at !== block; at = at.parentElement) {
    if (at.hasAttribute(effectAttribute)) {
      outer = at;
      break;
    }
  }
  if (!outer) return;
  const tail = document.createRange();
  tail.setStartAfter(span);
  tail.setEnd(outer, outer.childNodes.length);
  const after = outer.cloneNode(false) as Element;
  after.append(tail.extractContents());
  const middle = document.createRange();
  middle.setStartBefore(span);
  middle.setEnd(outer, outer.childNodes.length);
  const moved = middle.extractContents();
  outer.after(after);
  outer.after(moved);
  for (const half of [outer, after]) if ((half.textContent ?? "") === "") half.remove();
}

/** Taking text out leaves empty text nodes at the cut; they would only split the runs. */
function dropEmptyText(root: Node): void {
  const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  const empty: Node[] = [];
  while (walker.nextNode()) if ((walker.currentNode as Text).data === "") empty.push(walker.currentNode);
  for (const node of empty) node.parentNode?.removeChild(node);
}

function selectFromTo(first: Node, last: Node): void {
  const range = document.createRange();
  range.setStartBefore(first);
  range.setEndAfter(last);
  const selection = document.getSelection();
  selection?.removeAllRanges();
  selection?.addRange(range);
}

/**
 * Puts the effect (or, with none, no effect) on the text of the range, one span per paragraph;
 * a collapsed range or one without text means the whole frame.
 */
export function applyEffectToRange(editor: HTMLElement, selected: Range, effect: TextEffect | null): void {
  let range = selected;
  if (range.collapsed || range.toString() === "") {
    range = document.createRange();
    range.selectNodeContents(editor);
  }
  // Loose text beside the paragraphs (the first typed line) is a paragraph of its own here too.
  gatherLooseRuns(editor, range);
  const touched = innermostBlocks(editor).filter((block) => range.intersectsNode(block) && (block.textContent ?? "") !== "");
  const blocks: HTMLElement[] = touched.length > 0 ? touched : [editor];
  const spans: HTMLElement[] = [];
  for (const block of blocks) {
    const part = partInside(range, block);
    if (part.toString() === "") continue;
    const content = part.extractContents();
    stripEffects(content);
    const span = document.createElement("span");
    span.append(content);
    if (effect) {
      span.setAttribute(effectAttribute, JSON.stringify(effect));
      for (const [property, value] of Object.entries(effectCss(effect))) span.style.setProperty(property, value);
    }
    part.insertNode(span);
    splitEnclosingEffect(span, block);
    dropEmptyText(block);
    spans.push(span);
  }
  if (spans.length === 0) return;
  if (effect) return selectFromTo(spans[0], spans[spans.length - 1]);
  const unwrapped = spans.flatMap(unwrap);
  if (unwrapped.length > 0) selectFromTo(unwrapped[0], unwrapped[unwrapped.length - 1]);
}

/** Applies the effect to the selection of the frame being edited as one undo step; none (or {}) removes effects. */
export function applyTextEffect(effect: TextEffect | null): boolean {
  return withFrameEdit((editor) => {
    const selection = document.getSelection();
    if (!selection || selection.rangeCount === 0) return;
    applyEffectToRange(editor, selection.getRangeAt(0), isEmptyEffect(effect) ? null : effect);
  });
}
