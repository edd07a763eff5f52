import { describe, expect, it } from "vitest";
import { cutInsideWord } from "./longWord";

/**
 * A made-up layout: ten characters a line, 20 px a line; characters in `blank` draw nothing (as
 * WebKit draws the first letter of a joined word at a line's start). A range gets one box for each
 * line it touches.
 */
function layout(blank: ReadonlySet<number> = new Set()) {
  const lineOf = (i: number) => Math.floor(i / 10);
  const rect = (line: number, width: number) => ({ top: line * 20, bottom: line * 20 + 20, height: 20, width });
  return (start: number, end: number) => {
    const lines = new Map<number, number>();
    for (let i = start; i < end; i++) lines.set(lineOf(i), (lines.get(lineOf(i)) ?? 0) + (blank.has(i) ? 0 : 8));
    if (end - start === 1 && blank.has(start)) return [rect(lineOf(start) - 1, 0)] as unknown as DOMRectList;
    return [...lines].map(([line, width]) => rect(line, width)) as unknown as DOMRectList;
  };
}

describe("cutting a word longer than a line", () => {
  // "ab " and a word of 50 characters from 3 to 53 (lines 0 to 5), then " cd"
  const text = "ab " + "x".repeat(50) + " cd";
  it.each([
    ["at the first of its lines that crosses the limit", text, 65, new Set<number>(), 30],
    ["with a letter that draws nothing at that line's start", text, 65, new Set([30]), 30],
    ["never between a letter and its mark", text.slice(0, 30) + "\u0651" + text.slice(31), 65, new Set<number>(), 29],
    ["nor between the word's first letter and its mark", "abcdefgh x\u0651" + "x".repeat(42), 25, new Set<number>(), 11, 9],
    ["not when the word ends above the limit", text, 200, new Set<number>(), null],
    ["not when the word starts below the limit", text, 15, new Set<number>(), null],
  ])("%s", (_name, words, limit, blank, expected, from = 3) => {
    expect(cutInsideWord(words, from, 53, limit, layout(blank))).toBe(expected);
  });
});
