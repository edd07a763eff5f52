// @vitest-environment node
import { expect, it } from "vitest";
import { pasteToLines, sanitizeFrameHtml } from "./sanitize";

it("shows markup as escaped text, and reads no markup from a paste, where there is no HTML parser", () => {
  expect(sanitizeFrameHtml("<div>a & <b>b</b></div>")).toBe("&lt;div&gt;a &amp; &lt;b&gt;b&lt;/b&gt;&lt;/div&gt;");
  expect(pasteToLines({ getData: (format) => (format === "text/html" ? "<p>a</p>" : "") })).toEqual([]);
});
