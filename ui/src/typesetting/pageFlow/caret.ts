// Keeping the caret where the user was typing while text moves between pages.
import type { Page } from "../../documents/model";
import { useDocumentStore } from "../../documents/store";
import { groupBlocks, pointAt, type BlockGroup } from "./blocks";
import type { FlowSplit } from "./splitFrame";
import { isTable, tableRows } from "./tableRows";

/**
 * A caret in a cell of a table block: the row among the table's own rows, the cell in it, and the
 * line (block) of the cell with the characters from that line's start.
 */
export interface CellCaret {
  row: number;
  column: number;
  line: number;
  offset: number;
}

export interface FlowCaret {
  frameId: string;
  block: number;
  offset: number;
  /** Set in a table block, whose cuts fall between rows: its rows, not its characters, tell where the caret goes. */
  cell?: CellCaret;
}

/** Stands for the continuation frame while it is not yet known. */
export const restFrameId = "\0rest";

function textLength(doc: Document, group: BlockGroup, node: Node, offset: number): number {
  const range = doc.createRange();
  range.setStartBefore(group.nodes[0]);
  range.setEnd(node, offset);
  return range.toString().length;
}

export function captureCaret(mainFrameIds: ReadonlySet<string>): FlowCaret | null {
  const editor = document.activeElement as HTMLElement | null;
  if (!editor?.classList.contains("text-frame-edit")) return null;
  const frameId = editor.getAttribute("data-frame-id");
  if (!frameId || !mainFrameIds.has(frameId)) return null;
  const selection = document.getSelection();
  const focus = selection?.focusNode;
  if (!selection || !focus || !editor.contains(focus)) return null;
  const point = pointInBlocks(editor, focus, selection.focusOffset);
  if (!point) return null;
  const caret = { frameId, block: point.block, offset: point.offset };
  return focus === editor ? caret : withCell(caret, cellCaret(groupBlocks(editor)[point.block].nodes[0], focus, selection.focusOffset));
}

/** Where a point lies among a container's blocks: the block, and the characters from its start. */
function pointInBlocks(container: Node, node: Node, offset: number): { block: number; offset: number } | null {
  const groups = groupBlocks(container);
  if (node === container) {
    const child = container.childNodes[offset];
    const index = child ? groups.findIndex((g) => g.nodes.includes(child)) : -1;
    if (index >= 0) return { block: index, offset: 0 };
    if (!groups.length) return { block: 0, offset: 0 };
    const last = groups[groups.length - 1];
    const end = last.nodes[last.nodes.length - 1];
    return { block: groups.length - 1, offset: textLength(document, last, end, end.childNodes.length || (end.nodeValue ?? "").length) };
  }
  const index = groups.findIndex((g) => g.nodes.some((n) => n === node || n.contains(node)));
  if (index < 0) return null;
  return { block: index, offset: textLength(document, groups[index], node, offset) };
}

function withCell(caret: FlowCaret, cell: CellCaret | undefined): FlowCaret {
  return cell ? { ...caret, cell } : caret;
}

/** The cell of a table block that holds a point, or undefined when the block is no table or the point is in no cell. */
function cellCaret(block: Node, node: Node, offset: number): CellCaret | undefined {
  if (block.nodeType !== 1 || !isTable(block as Element)) return undefined;
  const rows = tableRows(block as Element);
  for (let el = node.nodeType === 1 ? (node as Element) : node.parentElement; el && el !== block; el = el.parentElement) {
    const row = rows.indexOf(el.parentElement as HTMLTableRowElement);
    if (row < 0 || (el.tagName !== "TD" && el.tagName !== "TH")) continue;
    const point = pointInBlocks(el, node, offset) ?? { block: 0, offset: 0 };
    return { row, column: Array.from(rows[row].cells).indexOf(el as HTMLTableCellElement), line: point.block, offset: point.offset };
  }
  return undefined;
}

/** Where the caret goes once (frame, continuation) has been split. */
export function mapCaret(caret: FlowCaret, frameId: string, nextId: string | null, split: FlowSplit): FlowCaret {
  let { block, offset, cell } = caret;
  if (caret.frameId === nextId) {
    if (block === 0 && split.mergedFirst) {
      block = split.firstBlockCount - 1;
      offset += split.lastBlockLength;
      if (cell) cell = { ...cell, row: cell.row + split.lastBlockRows };
    } else {
      block = split.firstBlockCount + block - (split.mergedFirst ? 1 : 0);
    }
  } else if (caret.frameId !== frameId) {
    return caret;
  }
  const inCut = block === split.cutBlock;
  const stays = split.rest === null || block < split.cutBlock || (inCut && staysInCutBlock(split, offset, cell));
  if (stays) return withCell({ frameId, block, offset }, cell);
  if (cell && inCut && split.keptRows > 0) cell = { ...cell, row: cell.row - split.keptRows };
  return withCell({ frameId: restFrameId, block: block - split.cutBlock, offset: inCut ? offset - split.cutOffset : offset }, cell);
}

/**
 * In a table cut between rows, the caret's row tells its side; one in no cell goes by its offset,
 * with the end of the rows that stay counted among them.
 */
function staysInCutBlock(split: FlowSplit, offset: number, cell: CellCaret | undefined): boolean {
  if (split.keptRows > 0) return cell ? cell.row < split.keptRows : offset <= split.cutOffset;
  return split.cutOffset > 0 && offset < split.cutOffset;
}

function pageOfFrame(pages: readonly Page[], frameId: string): Page | undefined {
  return pages.find((p) => p.frames.some((f) => f.id === frameId));
}

/** Puts the caret where the flow says; false while that frame's editor is not on the page. */
function placeCaret(caret: FlowCaret): boolean {
  const editor = Array.from(document.querySelectorAll<HTMLElement>(".text-frame-edit")).find(
    (el) => el.getAttribute("data-frame-id") === caret.frameId,
  );
  if (!editor || editor.getAttribute("contenteditable") !== "true") return false;
  // WebKit places a caret by the laid-out text: in an editor just put on the page and not yet laid
  // out, it would take the caret for the editor's start, and the next key would go before the text.
  editor.getBoundingClientRect();
  const groups = groupBlocks(editor);
  const range = document.createRange();
  if (!groups.length) {
    range.setStart(editor, 0);
  } else {
    const group = groups[Math.min(caret.block, groups.length - 1)];
    if (!(caret.cell && placeInCell(range, group, caret.cell))) placeInGroup(range, group, caret.offset);
  }
  range.collapse(true);
  const selection = document.getSelection();
  selection?.removeAllRanges();
  selection?.addRange(range);
  editor.focus({ preventScroll: true });
  scrollCaretIntoView(range, group(groups, caret.block) ?? editor);
  const store = useDocumentStore.getState();
  const page = pageOfFrame(store.pages, caret.frameId);
  if (page) {
    store.setActivePage(page.id);
    store.selectFrame(caret.frameId);
  }
  return true;
}

/**
 * Called once the page shows the flowed pages: the caret goes back before the next key is
 * handled, or that key would land where the text was before it moved, and letters typed across a
 * page break would change their order. An editor not yet on the page gets it after the next paint.
 */
export function restoreCaret(caret: FlowCaret): void {
  if (!placeCaret(caret)) requestAnimationFrame(() => setTimeout(() => placeCaret(caret), 0));
}

function group(groups: BlockGroup[], index: number): Element | null {
  const g = groups[Math.min(index, groups.length - 1)];
  const first = g?.nodes[0];
  return first ? (first.nodeType === 1 ? (first as Element) : first.parentElement) : null;
}

function placeInGroup(range: Range, group: BlockGroup, offset: number): void {
  let left = offset;
  for (const node of group.nodes) {
    const length = (node.textContent ?? "").length;
    if (left <= length) {
      const point = node.nodeType === 3 ? { node, offset: left } : pointAt(node, left);
      range.setStart(point.node, point.offset);
      return;
    }
    left -= length;
  }
  range.setStartBefore(group.nodes[0]);
}

/** Puts the range in the cell the caret was in; false when the block has no such cell. */
function placeInCell(range: Range, group: BlockGroup, caret: CellCaret): boolean {
  const table = group.nodes[0];
  if (table.nodeType !== 1 || !isTable(table as Element)) return false;
  const cell = tableRows(table as Element)[caret.row]?.cells[caret.column];
  if (!cell) return false;
  const lines = groupBlocks(cell);
  if (lines.length) placeInGroup(range, lines[Math.min(caret.line, lines.length - 1)], caret.offset);
  else range.setStart(cell, 0);
  return true;
}

function scrollCaretIntoView(range: Range, target: Element): void {
  const rect = range.getClientRects()[0] ?? target.getBoundingClientRect();
  if (rect.bottom > window.innerHeight - 40 || rect.top < 80) target.scrollIntoView({ block: "center" });
}
