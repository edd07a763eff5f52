import { describe, expect, it } from "vitest";
import type { Page } from "../../documents/model";
import { normalizedMarkup } from "./blocks";
import { mapCaret, restFrameId } from "./caret";
import { useDocumentStore } from "../../documents/store";
import { flowPages, maxFlowPages, renumberPages } from "./flowPages";
import type { FlowSplit } from "./splitFrame";

describe("normalised markup", () => {
  it.each([
    ["loose text and inline elements are wrapped together", "a <b>b</b><div>c</div> d", "<div>a <b>b</b></div><div>c</div><div> d</div>"],
    ["white space between blocks goes", "<div>a</div>\n  <ul><li>x</li></ul>", "<div>a</div><ul><li>x</li></ul>"],
    ["a line break that starts a run is an empty line", "<div>a</div><br>b", "<div>a</div><div><br></div><div>b</div>"],
    ["a bare div holding lines counts as its lines", "<div><div>a</div><div>b</div></div><div>c</div>", "<div>a</div><div>b</div><div>c</div>"],
    ["a styled div holding lines stays one block", '<div dir="ltr"><div>a</div></div>', '<div dir="ltr"><div>a</div></div>'],
  ])("%s", (_name, html, expected) => {
    expect(normalizedMarkup({ html, text: "" })).toBe(expected);
  });

  it("uses the plain text when there is no markup", () => {
    expect(normalizedMarkup({ html: "", text: "a\n\nb" })).toBe("<div>a</div><div><br></div><div>b</div>");
    expect(normalizedMarkup({ text: "" })).toBe("");
  });
});

describe("mapCaret", () => {
  const split = (patch: Partial<FlowSplit>): FlowSplit => ({
    keepHtml: "", keepText: "", rest: [], cutBlock: 2, cutOffset: 5, keptRows: 0,
    firstBlockCount: 3, mergedFirst: false, lastBlockLength: 0, lastBlockRows: 0, ...patch,
  });
  it.each([
    ["before the cut it stays", { frameId: "f", block: 1, offset: 9 }, split({}), { frameId: "f", block: 1, offset: 9 }],
    ["in the cut block before the cut it stays", { frameId: "f", block: 2, offset: 4 }, split({}), { frameId: "f", block: 2, offset: 4 }],
    ["in the cut block after the cut it goes on", { frameId: "f", block: 2, offset: 7 }, split({}), { frameId: restFrameId, block: 0, offset: 2 }],
    ["after the cut block it goes on", { frameId: "f", block: 3, offset: 1 }, split({}), { frameId: restFrameId, block: 1, offset: 1 }],
    ["everything fits: it stays", { frameId: "f", block: 3, offset: 1 }, split({ rest: null }), { frameId: "f", block: 3, offset: 1 }],
    [
      "in a continuation joined to the last block it counts on from that block",
      { frameId: "c", block: 0, offset: 3 },
      split({ mergedFirst: true, lastBlockLength: 10, cutBlock: 4, rest: null }),
      { frameId: "f", block: 2, offset: 13 },
    ],
    [
      "in a later continuation block it is renumbered after the frame's blocks",
      { frameId: "c", block: 2, offset: 3 },
      split({ mergedFirst: true, cutBlock: 9 }),
      { frameId: "f", block: 4, offset: 3 },
    ],
    ["in a table cut between rows, at the end of the rows that stay it stays", { frameId: "f", block: 2, offset: 5 }, split({ keptRows: 3 }), { frameId: "f", block: 2, offset: 5 }],
    ["in a table cut between text-less rows, in the rows that stay it stays", { frameId: "f", block: 2, offset: 0 }, split({ keptRows: 3, cutOffset: 0 }), { frameId: "f", block: 2, offset: 0 }],
    ["in a table cut between rows, in a row that goes on it goes on", { frameId: "f", block: 2, offset: 8 }, split({ keptRows: 3 }), { frameId: restFrameId, block: 0, offset: 3 }],
    [
      "in an empty cell of the first row that goes on, at the cut's offset, it goes on with its cell",
      { frameId: "f", block: 2, offset: 5, cell: { row: 3, column: 0, line: 0, offset: 0 } },
      split({ keptRows: 3 }),
      { frameId: restFrameId, block: 0, offset: 0, cell: { row: 0, column: 0, line: 0, offset: 0 } },
    ],
    [
      "in a cell of a row that stays it stays with its cell",
      { frameId: "f", block: 2, offset: 4, cell: { row: 2, column: 1, line: 0, offset: 2 } },
      split({ keptRows: 3 }),
      { frameId: "f", block: 2, offset: 4, cell: { row: 2, column: 1, line: 0, offset: 2 } },
    ],
    [
      "in a continuation's table joined to the frame's, its rows count on from the frame's",
      { frameId: "c", block: 0, offset: 0, cell: { row: 0, column: 0, line: 0, offset: 0 } },
      split({ mergedFirst: true, lastBlockLength: 5, lastBlockRows: 3, keptRows: 4, cutOffset: 9 }),
      { frameId: "f", block: 2, offset: 5, cell: { row: 3, column: 0, line: 0, offset: 0 } },
    ],
    ["in another frame it is left alone", { frameId: "z", block: 0, offset: 0 }, split({}), { frameId: "z", block: 0, offset: 0 }],
  ])("%s", (_name, caret, s, expected) => {
    expect(mapCaret(caret, "f", "c", s)).toEqual(expected);
  });
});

describe("renumberPages", () => {
  it("runs numbers on from the first numbered page and leaves unnumbered pages alone", () => {
    const page = (id: string, value?: number): Page => ({
      id, width: 1, height: 1, frames: [], ...(value === undefined ? {} : { pageNumber: { value, style: "decimal" as const } }),
    });
    const pages = renumberPages([page("a"), page("b", 7), page("c", 3), page("d"), page("e", 1)]);
    expect(pages.map((p) => p.pageNumber?.value)).toEqual([undefined, 7, 8, undefined, 10]);
  });
});

describe("the page limit", () => {
  it("leaves a document of 2000 pages alone, overflow and all", async () => {
    const full = (i: number): Page => ({
      id: `page-${i}`, width: 794, height: 1123,
      frames: [{ ...({} as Page["frames"][number]), id: `frame-${i}`, kind: "text", isPageFrame: true, x: 40, y: 40, width: 714, height: 10, text: "x\ny\nz", html: "" }],
    });
    const pages = Array.from({ length: maxFlowPages }, (_, i) => full(i));
    useDocumentStore.setState({ pages });
    expect(await flowPages()).toBe(false);
    expect(useDocumentStore.getState().pages).toBe(pages);
  });
});
