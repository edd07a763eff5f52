import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { Frame, Page } from "../../documents/model";
import { useDocumentStore } from "../../documents/store";
import { doubleTempDir, installHostDouble, uninstallHostDouble, type HostDouble } from "../../testing/hostDouble";
import { useViewStore } from "../../view/viewStore";
import { paperDescription } from "./paperDescription";
import { PrintDialog, readCopies } from "./PrintDialog";

describe("paperDescription", () => {
  it.each([
    [794, 1123, "A4 portrait (210 × 297 mm)"],
    [1123, 794, "A4 landscape (297 × 210 mm)"],
    [796, 1121, "A4 portrait (211 × 297 mm)"],
    [1123, 1587, "A3 portrait (297 × 420 mm)"],
    [816, 1056, "Letter portrait (216 × 279 mm)"],
    [1344, 816, "Legal landscape (356 × 216 mm)"],
    [800, 1000, "portrait (212 × 265 mm)"],
    [797, 1123, "portrait (211 × 297 mm)"],
  ])("%i × %i px reads %s", (w, h, text) => {
    expect(paperDescription(w, h)).toBe(text);
  });
});

describe("the copies box", () => {
  it.each([
    ["3", 3],
    ["0", 1],
    ["-4", 1],
    ["", 1],
    ["abc", 1],
    ["250", 99],
    ["2.7", 2],
  ])("reads %j as %i", (entry, copies) => {
    expect(readCopies(entry)).toBe(copies);
  });
});

function textFrame(patch: Partial<Frame> = {}): Frame {
  return {
    id: "f1", x: 40, y: 40, width: 700, height: 900, text: "سلام", fontSize: 28, fontKey: "noto-nastaliq", lang: "ur",
    dir: "rtl", bold: false, italic: false, underline: false, align: "right", color: "#000000", lineHeight: 1.7,
    letterSpacing: 0, fill: "transparent", borderWidth: 0, borderColor: "#e3dccf", isPageFrame: true, kind: "text", ...patch,
  };
}

// Each case renders a PDF, slow on a loaded machine.
describe("PrintDialog on the desktop", { timeout: 30000 }, () => {
  let double: HostDouble;
  let printers: unknown = [];
  const printed = () => double.callsOf("print_file");
  const logged = () => double.callsOf("log_error").map(({ source }) => source);

  beforeEach(() => {
    printers = [
      { name: "Office", is_default: false },
      { name: "VarqelPDF", is_default: true },
    ];
    // Empty frames: the vector PDF needs no font for them.
    const page = (id: string): Page => ({ id, width: 1123, height: 794, frames: [textFrame({ id: `t-${id}`, text: "" })] });
    useDocumentStore.setState({ pages: [page("a"), page("b"), page("c")], fileName: "Ghazal" });
    double = installHostDouble();
    double.answer("list_printers", () => {
      if (printers === "fail") throw "Could not run lpstat: No such file or directory";
      return printers;
    });
    double.answer("print_file", ({ range }) => {
      if (range === "1-3;5") throw 'Invalid page range "1-3;5". Use pages like 1-3,5.';
      return "request id is VarqelPDF-4 (1 file(s))";
    });
    double.answer("layout_text", () => ({ lines: [], used_height: 0, rtl: true }));
    double.answer("log_error", () => "/home/u/vqr_error.log");
    useViewStore.getState().setPrintOpen(true);
  });

  afterEach(() => {
    cleanup();
    uninstallHostDouble();
    useViewStore.getState().setPrintOpen(false);
  });

  it("lists the printers with the default chosen, names the paper, and sends the choices to the host", async () => {
    render(<PrintDialog />);
    const printer = await screen.findByTestId<HTMLSelectElement>("print-printer", {}, { timeout: 10000 });
    expect(Array.from(printer.options).map((o) => o.text)).toEqual(["Office", "VarqelPDF (default)"]);
    expect(printer.value).toBe("VarqelPDF");
    expect(screen.getByTestId("print-paper").textContent).toBe("A4 landscape (297 × 210 mm)");
    expect(screen.getByTestId<HTMLSelectElement>("print-pages").options[0].text).toBe("All (3)");

    fireEvent.change(screen.getByTestId("print-copies"), { target: { value: "250" } });
    expect(screen.getByTestId<HTMLInputElement>("print-copies").value).toBe("99");
    fireEvent.change(screen.getByTestId("print-pages"), { target: { value: "custom" } });
    fireEvent.change(screen.getByTestId("print-range"), { target: { value: "1-2" } });
    fireEvent.click(screen.getByRole("button", { name: "Grayscale" }));
    fireEvent.click(screen.getByRole("button", { name: /Print$/ }));

    await waitFor(() => expect(screen.getByTestId("print-status").textContent).toBe("Sent ✓ request id is VarqelPDF-4 (1 file(s))"), {
      timeout: 15000,
    });
    expect(printed()).toHaveLength(1);
    const [job] = printed();
    expect(job).toMatchObject({ printer: "VarqelPDF", copies: 99, range: "1-2", grayscale: true });
    const filePath = String(job.filePath);
    expect(filePath.startsWith(`${doubleTempDir}/`)).toBe(true);
    expect(filePath.slice(doubleTempDir.length + 1)).toMatch(/^varqel-vector-\d+\.pdf$/);
    expect(double.files.get(filePath)).toBeInstanceOf(Uint8Array);
    // The dialog closes a moment after the spooler took the job.
    await waitFor(() => expect(useViewStore.getState().printOpen).toBe(false), { timeout: 3000 });
  });

  it("keeps the dialog open with the host's reason, logged under print, and the busy state ended", async () => {
    render(<PrintDialog />);
    await screen.findByTestId("print-printer");
    fireEvent.change(screen.getByTestId("print-pages"), { target: { value: "custom" } });
    fireEvent.change(screen.getByTestId("print-range"), { target: { value: "1-3;5" } });
    fireEvent.click(screen.getByRole("button", { name: /Print$/ }));
    await waitFor(() => expect(logged()).toEqual(["print"]), { timeout: 15000 });
    expect(screen.getByTestId("print-status").textContent).toBe(
      'Couldn\'t print the document. Invalid page range "1-3;5". Use pages like 1-3,5. The details were saved in vqr_error.log (/home/u).',
    );
    expect(screen.getByRole<HTMLButtonElement>("button", { name: /Print$/ }).disabled).toBe(false);
    expect(useViewStore.getState().printOpen).toBe(true);
  });

  it.each([
    ["no printers", [], "No printers found on this system."],
    ["a listing that is not a list", { name: "x" }, "No printers found on this system."],
    ["a failed listing", "fail", "Couldn't list the printers. The details were saved in vqr_error.log (/home/u)."],
  ])("says so when there are %s, and prints to the default destination", async (_name, answer, text) => {
    printers = answer;
    render(<PrintDialog />);
    await waitFor(() => expect(screen.getByTestId("print-dialog").textContent).toContain(text), { timeout: 10000 });
    if (answer === "fail") return;
    fireEvent.click(screen.getByRole("button", { name: /Print$/ }));
    await waitFor(() => expect(printed()).toHaveLength(1), { timeout: 15000 });
    expect(printed()[0].printer).toBeUndefined();
    expect(printed()[0].range).toBeUndefined();
  });

  it("tells a document the vector writer cannot draw that it prints as pictures", async () => {
    useDocumentStore.setState({ pages: [{ id: "a", width: 794, height: 1123, frames: [textFrame({ bold: true })] }] });
    render(<PrintDialog />);
    await screen.findByTestId("print-printer");
    expect(screen.getByTestId("print-dialog").textContent).toContain("so the PDF is made as a high-resolution image of each page");
    await act(async () => undefined);
  });
});
