import { beforeEach, describe, expect, it } from "vitest";
import { getEditorSelection, trackSelection, useSelectionStore } from "./selection";

function select(node: Node, start: number, end: number) {
  const range = document.createRange();
  range.setStart(node, start);
  range.setEnd(node, end);
  const selection = document.getSelection()!;
  selection.removeAllRanges();
  selection.addRange(range);
  trackSelection();
}

describe("selection tracking", () => {
  beforeEach(() => {
    document.body.innerHTML =
      '<div class="text-frame-edit" contenteditable="true" data-frame-id="f7"><div>ایک دو</div><table><tr><td>خانہ</td></tr></table></div>' +
      '<div role="menu"><input id="in-menu"></div><input id="loose"><p id="outside">باہر</p>';
  });

  const text = () => document.querySelector(".text-frame-edit div")!.firstChild!;

  it("remembers the editor's range, its frame and whether it holds text or starts in a table", () => {
    select(text(), 0, 3);
    expect(useSelectionStore.getState()).toMatchObject({ frameId: "f7", hasText: true, inTable: false });
    select(document.querySelector("td")!.firstChild!, 1, 1);
    expect(useSelectionStore.getState()).toMatchObject({ hasText: false, inTable: true });
    expect(getEditorSelection()?.host).toBe(document.querySelector(".text-frame-edit"));
  });

  it("keeps the selection while the focus is in a menu, and clears it elsewhere", () => {
    select(text(), 0, 3);
    document.querySelector<HTMLInputElement>("#in-menu")!.focus();
    select(document.querySelector("#outside")!.firstChild!, 0, 2);
    expect(useSelectionStore.getState().frameId).toBe("f7");
    document.querySelector<HTMLElement>(".text-frame-edit")!.focus();
    select(document.querySelector("#outside")!.firstChild!, 0, 2);
    expect(useSelectionStore.getState()).toMatchObject({ frameId: null, range: null, hasText: false });
  });

  it("ignores a tracked selection whose editor has left the page", () => {
    select(text(), 0, 3);
    document.querySelector(".text-frame-edit")!.remove();
    expect(getEditorSelection()).toBeNull();
  });
});
