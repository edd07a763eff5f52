import { describe, expect, it } from "vitest";
import { indentedJson } from "./indentedJson";

describe("indented JSON", () => {
  it.each([
    ["a document", { version: 1, pages: [{ id: "p1", frames: [{ text: "اردو\n\"quoted\"", x: 1.5, isPageFrame: true, html: undefined }] }] }],
    ["empty containers", { a: [], b: {}, c: [[], [{}]] }],
    ["skipped and null members", { a: undefined, b: () => 1, c: [undefined, null, NaN, Infinity, -0], d: null }],
    ["an object with only skipped members", { a: undefined }],
    ["dates and lone surrogates", { when: new Date(0), odd: "\ud800" }],
    ["plain values", "text"],
    ["numbers", [1e21, 0.1, -3]],
  ])("writes %s exactly as JSON.stringify with two spaces", (_, value) => {
    expect(indentedJson(value)).toBe(JSON.stringify(value, null, 2));
  });
});
