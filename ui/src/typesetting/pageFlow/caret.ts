// Keeping the caret where the user was typing while text moves between pages.
import type { Page } from "../../documents/model";
import { useDocumentStore } from "../../documents/store";
import { groupBlocks, pointAt, type BlockGroup } from "./blocks";
import type { FlowSplit } from "./splitFrame";

export interface FlowCaret {
  frameId: string;
  block: number;
  offset: number;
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
  const groups = groupBlocks(editor);
  if (focus === editor) {
    const child = editor.childNodes[selection.focusOffset];
    const index = child ? groups.findIndex((g) => g.nodes.includes(child)) : -1;
    if (index >= 0) return { frameId, block: index, offset: 0 };
    if (!groups.length) return { frameId, block: 0, offset: 0 };
    const last = groups[groups.length - 1];
    const end = last.nodes[last.nodes.length - 1];
    return { frameId, block: groups.length - 1, offset: textLength(document, last, end, end.childNodes.length || (end.nodeValue ?? "").length) };
  }
  const index = groups.findIndex((g) => g.nodes.some((n) => n === focus || n.contains(focus)));
  if (index < 0) return null;
  return { frameId, block: index, offset: textLength(document, groups[index], focus, selection.focusOffset) };
}

/** Where the caret goes once (frame, continuation) has been split. */
export function mapCaret(caret: FlowCaret, frameId: string, nextId: string | null, split: FlowSplit): FlowCaret {
  let { block, offset } = caret;
  if (caret.frameId === nextId) {
    if (block === 0 && split.mergedFirst) {
      block = split.firstBlockCount - 1;
      offset += split.lastBlockLength;
    } else {
      block = split.firstBlockCount + block - (split.mergedFirst ? 1 : 0);
    }
  } else if (caret.frameId !== frameId) {
    return caret;
  }
  const stays =
    split.rest === null ||
    block < split.cutBlock ||
    (block === split.cutBlock && (split.betweenRows ? offset <= split.cutOffset : split.cutOffset > 0 && offset < split.cutOffset));
  if (stays) return { frameId, block, offset };
  return {
    frameId: restFrameId,
    block: block - split.cutBlock,
    offset: block === split.cutBlock ? offset - split.cutOffset : offset,
  };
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
    placeInGroup(range, group, caret.offset);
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

function scrollCaretIntoView(range: Range, target: Element): void {
  const rect = range.getClientRects()[0] ?? target.getBoundingClientRect();
  if (rect.bottom > window.innerHeight - 40 || rect.top < 80) target.scrollIntoView({ block: "center" });
}
