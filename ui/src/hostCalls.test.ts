import { afterEach, describe, expect, it } from "vitest";
import { importInpageFile, isDesktop, layoutText, listPrinters, printFile } from "./hostCalls";
import { installHostDouble, uninstallHostDouble } from "./testing/hostDouble";

afterEach(uninstallHostDouble);

const bytes = new Uint8Array([0, 1, 255]);
const request = { filePath: "/tmp/a.pdf", copies: 1, grayscale: false };

describe("in the browser edition", () => {
  it("is not the desktop and lists no printers", async () => {
    expect(isDesktop()).toBe(false);
    await expect(listPrinters()).resolves.toEqual([]);
  });

  it.each([
    ["layoutText", () => layoutText("x", bytes, 20, 300), "Print-grade rendering"],
    ["printFile", () => printFile(request), "Printing"],
    ["importInpageFile", () => importInpageFile("/a.inp"), "InPage import"],
  ])("%s fails naming its feature", async (_name, call, feature) => {
    await expect(call()).rejects.toThrow(`${feature} needs the Varqel desktop program.`);
  });
});

describe("on the desktop", () => {
  it("sends layout_text without absent options", async () => {
    const double = installHostDouble();
    double.answer("layout_text", () => ({ lines: [], used_height: 0, rtl: true }));
    expect(isDesktop()).toBe(true);
    await layoutText("متن", bytes, 24, 300);
    expect(double.calls.at(-1)).toEqual({
      command: "layout_text",
      args: { text: "متن", fontBytes: bytes, fontSize: 24, frameWidth: 300, align: "right", glyphs: "columns" },
    });
    await layoutText("متن", bytes, 24, 300, "justify", { pad: 4, top: undefined });
    expect(double.calls.at(-1)?.args).toEqual({
      text: "متن", fontBytes: bytes, fontSize: 24, frameWidth: 300, align: "justify", pad: 4, glyphs: "columns",
    });
  });

  it("passes requests through and the host's error sentence back", async () => {
    const double = installHostDouble();
    double.answer("list_printers", () => [{ name: "PDF", is_default: true }]);
    double.answer("print_file", () => "request id is PDF-3");
    double.answer("import_inpage", () => {
      throw "Could not read the InPage file.";
    });
    await expect(listPrinters()).resolves.toEqual([{ name: "PDF", is_default: true }]);
    await expect(printFile(request)).resolves.toBe("request id is PDF-3");
    expect(double.callsOf("print_file")).toEqual([request]);
    await expect(importInpageFile("/a.inp")).rejects.toBe("Could not read the InPage file.");
  });
});
