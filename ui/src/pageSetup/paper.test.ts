import { describe, expect, it } from "vitest";
import { isValidPageSetup, type PageSetup } from "../documents/pageSetup";
import { matchPaperSize, mmToPx, pxToMm } from "./paper";

describe("matchPaperSize", () => {
  it.each([
    [794, 1123, "a4"],
    [1123, 794, "a4"],
    [559, 794, "a5"],
    [796, 561, "a5"],
    [1080, 1920, "story"],
    [1080, 1080, "square"],
    [1000, 1000, "a4"],
    [816, 1059, "a4"],
  ])("%i × %i is %s", (width, height, key) => {
    expect(matchPaperSize(width, height).key).toBe(key);
  });
});

describe("page setup limits", () => {
  const a4 = (patch: Partial<PageSetup>): PageSetup => ({
    width: 794, height: 1123, margin: 40, numbering: true, numberStyle: "persian", start: 1, ...patch,
  });
  it.each([
    ["6 mm margins", a4({ margin: mmToPx(6) }), false],
    ["7 mm margins", a4({ margin: mmToPx(7) }), true],
    ["a 300 px square with 100 px margins", a4({ width: 300, height: 300, margin: 100 }), false],
    ["a 300 px square with 99 px margins", a4({ width: 300, height: 300, margin: 99 }), true],
    ["start at 0", a4({ start: 0 }), false],
    ["start at 1.5", a4({ start: 1.5 }), false],
    ["start at 99999", a4({ start: 99999 }), true],
    ["no start typed", a4({ start: NaN }), false],
    ["a side of 2401 px", a4({ height: 2401 }), false],
  ])("%s: %s", (_what, setup, valid) => {
    expect(isValidPageSetup(setup)).toBe(valid);
  });

  it("shows whole millimetres and keeps the exact pixels", () => {
    expect(pxToMm(40)).toBe(11);
    expect(mmToPx(20)).toBeCloseTo(75.5906, 4);
    expect(pxToMm(mmToPx(20))).toBe(20);
  });
});
