import { execFileSync } from "node:child_process";
import { describe, expect, it } from "vitest";
import type { Frame, Page } from "../documents/model";
import { textFramesInReadingOrder } from "../documents/readingOrder";
import { documentPlainText, textFramesOfPage } from "./textExport";
import { decodeTextBytes, textParagraphs } from "./textImport";

// Urdu in letters that Windows-1256 holds: Arabic yeh for ی and "." for ۔.
const urdu = "يہ ايک مختصر جملہ ہے.\nدوسري سطر، اور کچھ الفاظ!\n\nآخري سطر";

function encodings(text: string): [string, Uint8Array][] {
  const utf16 = (littleEndian: boolean) => {
    const bytes = new Uint8Array(2 + text.length * 2);
    const view = new DataView(bytes.buffer);
    view.setUint16(0, 0xfeff, littleEndian);
    for (let i = 0; i < text.length; i++) view.setUint16(2 + 2 * i, text.charCodeAt(i), littleEndian);
    return bytes;
  };
  const utf8 = new TextEncoder().encode(text);
  return [
    ["UTF-8", utf8],
    ["UTF-8 with its mark", new Uint8Array([0xef, 0xbb, 0xbf, ...utf8])],
    ["UTF-16 LE", utf16(true)],
    ["UTF-16 BE", utf16(false)],
    ["Windows-1256", new Uint8Array(execFileSync("iconv", ["-f", "UTF-8", "-t", "WINDOWS-1256"], { input: text }))],
  ];
}

describe("decodeTextBytes", () => {
  it.each(encodings(urdu))("reads %s to the same paragraphs", (_name, bytes) => {
    expect(textParagraphs(decodeTextBytes(bytes).text)).toEqual(textParagraphs(urdu));
  });

  it("names the encoding it used", () => {
    expect(encodings(urdu).map(([, bytes]) => decodeTextBytes(bytes).encoding)).toEqual([
      "UTF-8",
      "UTF-8",
      "UTF-16",
      "UTF-16",
      "Windows-1256 (ANSI)",
    ]);
  });

  it("gives CR LF, lone CR and form feeds the paragraphs of LF", () => {
    const lf = "باب اول\nپہلی سطر\n\nباب دوم";
    expect(textParagraphs("باب اول\r\nپہلی سطر\r\n\fباب دوم")).toEqual(textParagraphs(lf));
    expect(textParagraphs("باب اول\rپہلی سطر\r\rباب دوم")).toEqual(textParagraphs(lf));
  });
});

function frame(patch: Partial<Frame>): Frame {
  return {
    id: "f", kind: "text", x: 0, y: 0, width: 100, height: 50, text: "", fontSize: 20, fontKey: "noto-nastaliq",
    lang: "ur", dir: "rtl", bold: false, italic: false, underline: false, align: "right", color: "#000",
    lineHeight: 1.7, letterSpacing: 0, fill: "transparent", borderWidth: 0, borderColor: "#000", isPageFrame: false,
    ...patch,
  };
}

const page = (frames: Frame[]): Page => ({ id: "p", width: 794, height: 1123, frames });

describe("documentPlainText", () => {
  it("writes a caption above the main frame first, side-by-side Urdu frames right first, LF and a final one", () => {
    const pages = [
      page([
        frame({ text: "متن\r\nدوسری سطر\n\n", y: 100, x: 40, width: 714, isPageFrame: true }),
        frame({ text: "عنوان", y: 80, x: 300 }),
      ]),
      page([
        frame({ text: "بائیں", x: 40, y: 203 }),
        frame({ text: "دائیں", x: 400, y: 200 }),
        frame({ kind: "image", text: "", src: "data:image/png;base64,AA==" }),
        frame({ text: "   " }),
      ]),
    ];
    expect(documentPlainText("\n", pages)).toBe("عنوان\n\nمتن\nدوسری سطر\n\nدائیں\n\nبائیں\n");
    expect(documentPlainText("\r\n", pages)).toBe("عنوان\r\n\r\nمتن\r\nدوسری سطر\r\n\r\nدائیں\r\n\r\nبائیں\r\n");
  });

  it("groups frames into rows by the row's first frame, so the order does not depend on the sort", () => {
    // Tops 0, 6 and 12: 12 is within 8 px of 6 but not of 0, so it starts the next row.
    const frames = [
      frame({ id: "c", text: "c", y: 12, x: 500 }),
      frame({ id: "a", text: "a", y: 0, x: 10, dir: "ltr" }),
      frame({ id: "b", text: "b", y: 6, x: 300 }),
      frame({ id: "d", text: "d", y: 14, x: 100 }),
    ];
    expect(textFramesOfPage(frames).map((f) => f.id)).toEqual(["a", "b", "c", "d"]);
    expect(textFramesOfPage([...frames].reverse()).map((f) => f.id)).toEqual(["a", "b", "c", "d"]);
  });
});

describe("textFramesInReadingOrder", () => {
  it("puts each page's main frame first, then top to bottom, then right to left", () => {
    const pages = [
      page([
        frame({ id: "low", y: 500, x: 10 }),
        frame({ id: "left", y: 50, x: 10 }),
        frame({ id: "main", y: 40, x: 40, isPageFrame: true }),
        frame({ id: "right", y: 50, x: 400 }),
      ]),
      page([frame({ id: "next", y: 40 })]),
    ];
    expect(textFramesInReadingOrder(pages).map((f) => f.id)).toEqual(["main", "right", "left", "low", "next"]);
  });
});
