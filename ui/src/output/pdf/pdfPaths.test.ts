import { jsPDF } from "jspdf";
import { describe, expect, it } from "vitest";
import { parseColor } from "./color";
import { drawGlyphRun } from "./glyphForms";
import { drawPathData, parsePathData, pathOperators, quadToCubic } from "./pathData";
import { writeContent } from "./pdfInternals";
import { pdfNumber } from "./units";
import { vectorLayoutArgs } from "./vectorLayout";
import { visualOrder } from "./textLayer/visualOrder";

function contentOf(draw: (pdf: jsPDF) => void): string[] {
  const pdf = new jsPDF({ unit: "pt", format: [100, 100], compress: false });
  draw(pdf);
  const text = pdf.output();
  const stream = /stream\n([\s\S]*?)\nendstream/.exec(text.slice(text.indexOf("/Type /Page\n")))?.[1] ?? text;
  return stream.split("\n").filter((line) => / [mlch]$|^h$/.test(line));
}

describe("path text", () => {
  it.each([
    ["absolute commands in either case", "M0 0l10,0 Q 10 5 20 5c1 2 3 4 5 6z", ["M", "L", "Q", "C", "Z"]],
    ["several groups after one letter", "M0 0 L1 1 2 2 3", ["M", "L", "L"]],
    ["a command with a bad number is dropped", "M0 0 L1 x L2 2", ["M", "L"]],
    ["unknown letters spoil the command they follow", "M0 0 L5 5 H10", ["M"]],
  ])("%s", (_name, text, ops) => {
    expect(parsePathData(text).map((c) => c.op)).toEqual(ops);
  });

  it("a triangle 10 px on a side becomes 7.5 pt, measured from the page's top", () => {
    const ops = contentOf((pdf) => drawPathData(pdf, "M0 0 L10 0 L10 10 Z", 0, 0));
    expect(ops).toEqual(["0 100 m", "7.5 100 l", "7.5 92.5 l", "h"]);
  });

  it("skips drawing before the first move and turns a quadratic into a cubic", () => {
    const k = quadToCubic(0, 0, 10, 0, 10, 10);
    expect([k.x1, k.y1, k.x2, k.y2].map((v) => Math.round(v * 100) / 100)).toEqual([6.67, 0, 10, 3.33]);
    const ops = contentOf((pdf) => drawPathData(pdf, "L5 5 M0 0 Q10 0 10 10", 4, 8));
    expect(ops).toEqual(["4 92 m", "9 92 11.5 89.5 11.5 84.5 c"]);
  });
});

describe("parseColor", () => {
  it.each([
    ["#abc", [170, 187, 204]],
    [" #0A1b2C ", [10, 27, 44]],
    ["rgba(10, 20, 30, 0.5)", [10, 20, 30]],
    ["rgb(1,2)", [0, 0, 0]],
    ["rgb(1, x, 3)", [0, 0, 0]],
    ["red", [0, 0, 0]],
    ["", [0, 0, 0]],
    ["#abcd", [0, 0, 0]],
  ])("%s", (text, rgb) => {
    expect(parseColor(text)).toEqual(rgb);
  });
});

describe("vector layout arguments", () => {
  it.each([
    [28, 1.9, 1.9, -3],
    [16, 0, 1.7, 1],
    [20, undefined, 1.7, 0],
  ])("a %i px frame with line height %s is laid out at %s with top %i and pad 0", (fontSize, lineHeight, expectedLine, top) => {
    const args = vectorLayoutArgs({ text: "x", fontSize, width: 300, align: "justify", lineHeight });
    expect(args).toEqual({ text: "x", fontSize, frameWidth: 300, align: "justify", options: { lineHeight: expectedLine, pad: 0, top } });
  });
});

describe("visualOrder", () => {
  it.each([
    ["an Urdu word, a space and a number", "سال 2024", "2024 لاس"],
    ["Latin only stays as it is", "abc 123", "abc 123"],
    ["Eastern digits keep their order", "صفحہ ۱۲", "۱۲ ہحفص"],
    ["a Latin word inside Urdu keeps its letters", "یہ PDF ہے", "ےہ PDF ہی"],
  ])("%s", (_name, text, expected) => {
    expect(visualOrder(text)).toBe(expected);
  });
});

describe("glyph runs", () => {
  // Three glyphs of two outlines (one placed twice) and a space, in two runs, the second of which
  // defines a form between placements: the document is the one the library's own form drawing
  // makes, byte for byte.
  const outlines = ["M0 0L10 0L10 -12Z", "M1 1C2 2 3 3 4 4Z"];
  const glyph = (glyph_id: number, pen_x: number, outline?: number) => ({
    glyph_id, cluster: 0, pen_x, pen_y: 30.25, x_offset: 0, y_offset: 1.5, ...(outline === undefined ? {} : { outline }),
  });
  const runs = [[glyph(7, 10.5, 0), glyph(3, 21), glyph(7, 33.125, 0)], [glyph(7, 2, 0), glyph(9, 14.75, 1)]];
  const frame = { x: 40, y: 60.5, fontKey: "noto-naskh", fontSize: 24 };
  const made = (draw: (pdf: jsPDF, run: (typeof runs)[number]) => void) => {
    const pdf = new jsPDF({ unit: "pt", format: [300, 300], compress: false });
    for (const run of runs) draw(pdf, run);
    return pdf.output().replace(/\/CreationDate \(.*?\)|\/ID \[.*?\]/g, "");
  };

  it("places each glyph's form where the library's own form drawing places it", () => {
    const ours = made((pdf, run) => drawGlyphRun(pdf, run, outlines, frame, 300));
    const defined = new Set<string>();
    const library = made((pdf, run) => {
      for (const g of run) {
        if (g.outline === undefined) continue;
        const key = `${frame.fontKey}|0|${frame.fontSize}|${g.glyph_id}`;
        if (!defined.has(key)) {
          defined.add(key);
          const reach = frame.fontSize * 8;
          pdf.beginFormObject(-reach, -reach, 2 * reach, 2 * reach, pdf.Matrix(1, 0, 0, 1, 0, 0));
          writeContent(pdf, pathOperators(outlines[g.outline], { a: 1, e: 0, d: -1, f: 0 }) + "f");
          pdf.endFormObject(key);
        }
        const x = (frame.x + g.pen_x) * 0.75;
        const y = 300 - (frame.y + g.pen_y - g.y_offset) * 0.75;
        pdf.doFormObject(key, { toString: () => `0.75 0 0 0.75 ${pdfNumber(x)} ${pdfNumber(y)}` } as never);
      }
    });
    expect(ours).toContain("/Xo2 Do");
    expect(ours).toBe(library);
  });
});
