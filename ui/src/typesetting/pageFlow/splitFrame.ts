// Splits a main frame (joined with its continuation) at the frame's bottom: what stays, what goes on.
import type { Frame } from "../../documents/model";
import { renderedText } from "../../editor/renderedText";
import { getMisraRows, poemSplitAttr } from "../poetry";
import { charCount, flowContAttr, frameMarkup, headOf, isPoem, isTextBlock, parseBlocks, serializeBlocks, tailOf } from "./blocks";
import { cutLongParagraph, isLongParagraph } from "./longParagraph";
import { prepareMeasureHost } from "./measureHost";
import { findSplitOffset } from "./splitOffset";
import { cutTableRows, isTable, joinTableRows, rowsCharCount, tableRows } from "./tableRows";

export interface FlowSplit {
  keepHtml: string;
  keepText: string;
  /** What goes on to the next page, as blocks; null when everything fits. */
  rest: HTMLElement[] | null;
  cutBlock: number;
  cutOffset: number;
  /**
   * Rows of the cut block that stay when it is a table cut between rows, else 0. The character
   * offset alone cannot tell the sides of such a cut apart: the end of the last row that stays,
   * and every cell before the first text of the rows that go on, all sit at the cut's offset.
   */
  keptRows: number;
  firstBlockCount: number;
  mergedFirst: boolean;
  lastBlockLength: number;
  /** Rows of the frame's last block before the continuation's table was joined to it (0 otherwise). */
  lastBlockRows: number;
}

function dropSplitWidth(poem: HTMLElement): void {
  poem.removeAttribute(poemSplitAttr);
  poem.style.removeProperty("width");
  if (!poem.getAttribute("style")) poem.removeAttribute("style");
}

/**
 * Block `a` and `b` continue one another when both are text blocks and both or neither are poems,
 * or when both are tables.
 */
function joinable(a: Element, b: Element): boolean {
  return (isTextBlock(a) && isTextBlock(b) && isPoem(a) === isPoem(b)) || (isTable(a) && isTable(b));
}

/** The plain text of blocks as the frame renders them, without one trailing line feed. */
export function blocksText(frame: Frame, blocks: readonly HTMLElement[]): string {
  return blocksTextIn(prepareMeasureHost(frame).editor, blocks.map((b) => b.cloneNode(true) as HTMLElement));
}

function blocksTextIn(editor: HTMLElement, blocks: readonly HTMLElement[]): string {
  editor.replaceChildren(...blocks.map((b) => b.cloneNode(true)));
  return editorText(editor);
}

function editorText(editor: HTMLElement): string {
  const text = renderedText(editor);
  return text.endsWith("\n") ? text.slice(0, -1) : text;
}

/** Elements a cut left with nothing to show. */
function pruneEmpty(block: HTMLElement): void {
  const empty = Array.from(block.querySelectorAll("*")).filter(
    (el) => el.textContent === "" && !el.matches("br, img") && !el.querySelector("br, img"),
  );
  empty.reverse().forEach((el) => el.remove());
}

/** Two copies of a text block: the content before a character offset, and from it on. */
function cutTextBlock(block: HTMLElement, offset: number): [HTMLElement, HTMLElement] {
  const head = headOf(block, offset);
  const tail = tailOf(block, offset);
  pruneEmpty(head);
  pruneEmpty(tail);
  return [head, tail];
}

/**
 * Characters a frame of this size and type holds: what the last frame cut with the same settings
 * kept, else a guess from its area. Laying out a little more than a frame's worth at a time finds
 * the bottom without shaping pages of text that go on anyway (Nastaliq shapes slowly).
 */
const filled = new Map<string, number>();

function fillKey(frame: Frame): string {
  return [frame.width, frame.height, frame.fontKey, frame.fontSize, frame.lineHeight, frame.letterSpacing].join("|");
}

function expectedFill(frame: Frame): number {
  const known = filled.get(fillKey(frame));
  if (known) return known;
  const size = frame.fontSize || 16;
  return (frame.width * frame.height) / (size * size * (frame.lineHeight || 1.5) * 0.5);
}

/** The blocks from `from` on that make up about `budget` characters (at least one), up to a long paragraph. */
function chunkEnd(blocks: readonly HTMLElement[], from: number, budget: number, fill: number): number {
  let end = from;
  let chars = 0;
  while (end < blocks.length && (end === from || (chars < budget && !isLongParagraph(blocks[end], fill)))) {
    chars += charCount(blocks[end++]);
  }
  return end;
}

/**
 * Splits the frame, given its blocks (parsed from its markup unless the flow already holds them)
 * and its continuation. Only as many blocks are laid out as it takes to fill the frame: every
 * block after the first one that crosses the bottom goes on anyway.
 */
export function splitFlowFrame(frame: Frame, next: Frame | null, ownBlocks?: HTMLElement[]): FlowSplit {
  const host = prepareMeasureHost(frame);
  const blocks = ownBlocks ?? parseBlocks(frameMarkup(frame));
  const firstBlockCount = blocks.length;
  const following = next ? parseBlocks(frameMarkup(next)) : [];
  let mergedFirst = false;
  let lastBlockLength = 0;
  let lastBlockRows = 0;
  const last = blocks[blocks.length - 1];
  if (last && following[0]?.hasAttribute(flowContAttr) && joinable(last, following[0])) {
    lastBlockLength = charCount(last);
    if (isTable(last)) {
      lastBlockRows = tableRows(last).length;
      joinTableRows(last, following[0]);
    } else {
      if (!isPoem(last) && lastBlockLength === 0) last.replaceChildren();
      last.append(...Array.from(following[0].childNodes));
      last.normalize();
    }
    mergedFirst = true;
    blocks.push(...following.slice(1));
  } else {
    blocks.push(...following);
  }

  const firstIsCont = !!blocks[0]?.hasAttribute(flowContAttr);
  blocks.forEach((block, i) => {
    block.removeAttribute(flowContAttr);
    if (isPoem(block) && block.hasAttribute(poemSplitAttr) && !(i === 0 && firstIsCont)) dropSplitWidth(block);
  });

  const editor = host.editor;
  editor.replaceChildren();
  const limit = host.frameElement.getBoundingClientRect().top + frame.height + 0.5;
  const fill = expectedFill(frame);
  let cutBlock = -1;
  // where a long paragraph's beginning showed the cut
  let longCut: number | null = null;
  for (let from = 0, budget = fill * 1.15; from < blocks.length && cutBlock < 0; budget = fill / 3) {
    if (isLongParagraph(blocks[from], fill)) {
      longCut = cutLongParagraph(editor, blocks[from], limit, fill, from === 0);
      if (longCut !== null) cutBlock = from;
      from += 1;
      continue;
    }
    const chunk = blocks.slice(from, chunkEnd(blocks, from, budget, fill));
    editor.append(...chunk);
    const over = chunk.findIndex((b) => b.getBoundingClientRect().bottom > limit);
    if (over >= 0) cutBlock = from + over;
    from += chunk.length;
  }
  if (cutBlock < 0) cutBlock = blocks.length;
  let cutOffset = 0;
  let poemCut: { rows: number; width: number } | null = null;
  let tableCut = 0;
  const cut = blocks[cutBlock];
  if (longCut !== null) {
    cutOffset = longCut;
  } else if (cut && isPoem(cut)) {
    const rows = getMisraRows(cut);
    let k = rows.findIndex((row) => row.getBoundingClientRect().bottom > limit);
    if (k < 0) k = rows.length;
    k -= k % 2;
    if (k >= rows.length) {
      cutBlock += 1;
    } else if (k > 0) {
      cutOffset = rows.slice(0, k).reduce((sum, row) => sum + charCount(row), 0);
      const fontSize = parseFloat(getComputedStyle(cut).fontSize);
      poemCut = { rows: k, width: cut.getBoundingClientRect().width / (Number.isFinite(fontSize) ? fontSize : 16) };
    }
  } else if (cut && isTextBlock(cut) && cut.getBoundingClientRect().top < limit) {
    cutOffset = findSplitOffset(cut, limit, fill);
  } else if (cut && isTable(cut) && cut.getBoundingClientRect().height > limit - blocks[0].getBoundingClientRect().top) {
    // A table that no frame of this size can hold goes on between its rows; one that fits a
    // frame moves whole to the next page.
    const rows = tableRows(cut);
    let k = rows.findIndex((row) => row.getBoundingClientRect().bottom > limit);
    if (k < 0) k = rows.length;
    // At a frame's top a row taller than the frame stays: nothing smaller can go on.
    if (k === 0 && cutBlock === 0) k = 1;
    if (k >= rows.length) {
      cutBlock += 1;
    } else if (k > 0) {
      tableCut = k;
      cutOffset = rowsCharCount(cut, k);
    }
  }
  if (cutBlock === 0 && cutOffset === 0 && tableCut === 0 && blocks.length) cutBlock = 1;

  const keep = blocks.slice(0, cutBlock);
  const rest = blocks.slice(cutBlock);
  // The editor keeps what it holds before the cut, so reading the kept text lays out only the cut
  // line's block again, not the whole page.
  rest.forEach((b) => b.remove());
  if ((cutOffset > 0 || tableCut > 0) && rest[0]) {
    const block = rest[0];
    let head: HTMLElement;
    let tail: HTMLElement;
    if (tableCut > 0) {
      [head, tail] = cutTableRows(block, tableCut);
    } else if (poemCut) {
      head = block.cloneNode(false) as HTMLElement;
      tail = block.cloneNode(false) as HTMLElement;
      getMisraRows(block).forEach((row, i) => (i < poemCut!.rows ? head : tail).append(row.cloneNode(true)));
      if (!block.style.width && poemCut.width > 0) {
        const width = `${(Math.ceil(poemCut.width * 1000) + 1) / 1000}em`;
        for (const piece of [head, tail]) {
          piece.style.width = width;
          piece.setAttribute(poemSplitAttr, "");
        }
      }
    } else {
      [head, tail] = cutTextBlock(block, cutOffset);
    }
    tail.setAttribute(flowContAttr, "");
    keep.push(head);
    editor.append(head);
    rest[0] = tail;
  }
  if (firstIsCont && keep[0]) keep[0].setAttribute(flowContAttr, "");
  if (rest.length) filled.set(fillKey(frame), Math.max(1, keep.reduce((sum, b) => sum + charCount(b), 0)));

  return {
    keepHtml: serializeBlocks(keep),
    keepText: editorText(editor),
    rest: rest.length ? rest : null,
    cutBlock,
    cutOffset,
    keptRows: tableCut,
    firstBlockCount,
    mergedFirst,
    lastBlockLength,
    lastBlockRows,
  };
}
