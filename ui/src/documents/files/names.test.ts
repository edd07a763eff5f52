import { describe, expect, it } from "vitest";
import { formatMegabytes, maxDocumentBytes, utf8Length } from "./limits";
import { isDocumentPath, nameFromPath, suggestedFileName, withDocumentExtension } from "./names";
import { validNumber } from "./numberPrompt";

describe("document names", () => {
  it.each([
    ["/home/u/Ghazal.VQM", "Ghazal"],
    ["C:\\Docs\\nazm.zelvor", "nazm"],
    ["/home/u/notes.txt", "notes"],
    ["/home/u/old.varqel", "old"],
    ["/home/u/archive.vqm.bak", "archive.vqm.bak"],
    ["/home/u/", "Untitled"],
  ])("nameFromPath(%s) is %s", (path, name) => {
    expect(nameFromPath(path)).toBe(name);
  });

  it.each([
    ["a/b:c", "a_b_c.vqm"],
    [' *?"<>| ', "______.vqm"],
    ["   ", "Untitled.vqm"],
    ["غزل", "غزل.vqm"],
  ])("suggestedFileName(%s) is %s", (name, file) => {
    expect(suggestedFileName(name)).toBe(file);
  });

  it.each([
    ["/d/poem", "/d/poem.vqm"],
    ["/d/poem.txt", "/d/poem.vqm"],
    ["/d/poem.VQM", "/d/poem.VQM"],
    ["/d/poem.varqel", "/d/poem.varqel"],
    ["/d.x/poem", "/d.x/poem.vqm"],
    ["/d/.hidden", "/d/.hidden.vqm"],
  ])("withDocumentExtension(%s) is %s", (path, result) => {
    expect(withDocumentExtension(path)).toBe(result);
  });

  it("saves back only to .vqm and .varqel", () => {
    expect(["/a.vqm", "/a.Varqel", "/a.zelvor", "/a.txt", null].map(isDocumentPath)).toEqual([true, true, false, false, false]);
  });
});

describe("sizes", () => {
  it.each([
    [524_288, "0.5 MB"],
    [10 * 1_048_576 - 1, "10.0 MB"],
    [12 * 1_048_576, "12 MB"],
    [maxDocumentBytes, "200 MB"],
  ])("formatMegabytes(%i) is %s", (bytes, text) => {
    expect(formatMegabytes(bytes)).toBe(text);
  });

  it("counts UTF-8 bytes as the encoder does", () => {
    for (const text of ["abc", "اردو", "€", "😀x", "\ud800", "a\udc00b"]) expect(utf8Length(text), text).toBe(new TextEncoder().encode(text).length);
  });
});

describe("the number prompt's value", () => {
  it.each([
    ["0.7", 0.8, 5, null],
    ["1.254", 0.8, 5, 1.25],
    ["", -5, 40, null],
    ["abc", -5, 40, null],
    ["-5", -5, 40, -5],
    ["Infinity", 0, 1e9, null],
  ])("%s within %f…%f gives %s", (text, min, max, value) => {
    expect(validNumber(text, min, max)).toBe(value);
  });
});
