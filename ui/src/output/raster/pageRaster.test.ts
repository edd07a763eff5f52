import { describe, expect, it } from "vitest";
import { stacksOf } from "./pageRaster";

function pagesOf(heights: number[]): HTMLElement[] {
  return heights.map((height) => {
    const page = document.createElement("div");
    Object.assign(page.style, { width: "794px", height: `${height}px` });
    return page;
  });
}

describe("pages drawn from one picture", () => {
  it.each([
    { what: "nine A4 pages: eight, then one", heights: Array(9).fill(1123), stacks: [[0, 1123, 2246, 3369, 4492, 5615, 6738, 7861], [0]] },
    { what: "a page that would make the picture too tall starts the next", heights: [5000, 5000, 5000], stacks: [[0, 5000], [0]] },
    { what: "a page taller than the limit stands alone", heights: [1123, 20000, 1123], stacks: [[0], [0], [0]] },
    { what: "one page", heights: [1123], stacks: [[0]] },
  ])("$what", ({ heights, stacks }) => {
    expect(stacksOf(pagesOf(heights)).map((stack) => stack.map((place) => place.top))).toEqual(stacks);
  });
});
