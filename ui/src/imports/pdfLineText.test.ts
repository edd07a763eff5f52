import { describe, expect, it } from "vitest";
import { lineText, type LineRun } from "./pdfLineText";

const run = (str: string, x: number, w: number, rtl = true): LineRun => ({ str, x, w, rtl });

// Runs as pdf.js gives them for real files (positions in points, text in reading order).
describe("lineText", () => {
  it.each<[string, LineRun[], boolean, string]>([
    [
      // A writer that draws ہ in a later pass: pdf.js puts a space where it goes inside the run
      // "ب ت", and gives the ہ as a run of its own; نکلے's ے likewise.
      "letters drawn in a later pass go back into their words",
      [run("نکل", 244.14, 18.02), run("ب ت", 268.23, 14.41), run("ے", 240.78, 3.37), run("ہ", 274.27, 2.42)],
      true,
      "بہت نکلے",
    ],
    [
      "a pass that leaves gaps on both sides of a word space keeps the space",
      [run("ر خوا ش پ", 103.78, 52.81), run("ہ", 102.39, 1.36), run("ہ", 121.8, 4.68), run("ہ", 156.6, 4.68),
        run("ک", 168.65, 6.02), run("ہ", 167.3, 1.36)],
      true,
      "کہ ہر خواہش پہ",
    ],
    [
      // A word whose last character is a mark is drawn starting with it: a run of its own, of no width.
      "a mark on its own joins the word it stands at",
      [run("ناداں", 441.71, 65.44), run("ِ", 520.24, 0, false), run("دل", 520.24, 34.74), run("تجھے", 376.28, 52.35)],
      true,
      "دلِ ناداں تجھے",
    ],
    ["a mark after a space the reader put in stays on its letter", [run("دل ِ ناداں", 367.9, 70)], true, "دلِ ناداں"],
    [
      "English words and both kinds of digits on a right-to-left line keep their own order",
      [run("میں", 49.09, 39.26), run("2024", 101.44, 52.35, false), run("سال", 166.87, 39.26), run("۱۲۵۰", 215, 30, false),
        run("Urdu Press", 250, 80, false), run("یہ", 335, 20)],
      true,
      "یہ Urdu Press ۱۲۵۰ سال 2024 میں",
    ],
    [
      "Urdu words on a left-to-right line are read from the right",
      [run("The word", 10, 60, false), run("اردو", 100, 25), run("زبان", 130, 28), run("means", 165, 40, false)],
      false,
      "The word زبان اردو means",
    ],
    [
      // A writer that gives a word a box stretching over the next one.
      "runs drawn over each other are separate words",
      [run("کی", 427.09, 15.09), run("Urdu", 445.17, 106.87, false), run("Press", 498.75, 53.69, false), run("یہ", 555.42, 10.08)],
      true,
      "یہ Urdu Press کی",
    ],
    [
      "runs that are one word apart in a Nastaliq line are separate words",
      [run("سلام", 300, 40), run("کتاب", 256.3, 40), run("ہے،", 220, 33)],
      true,
      "سلام کتاب ہے،",
    ],
  ])("%s", (_name, runs, rtl, expected) => {
    expect(lineText(runs, rtl)).toBe(expected);
  });
});
