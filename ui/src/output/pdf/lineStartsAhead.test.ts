import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Frame, Page } from "../../documents/model";
import { useDocumentStore } from "../../documents/store";
import { measuredAhead, startMeasuringAhead, stillMs, withoutMeasuringAhead } from "./lineStartsAhead";
import { screenLineBreaks } from "./screenLineBreaks";

vi.mock("./screenLineBreaks", () => ({ screenLineBreaks: vi.fn(async () => null) }));

const measure = vi.mocked(screenLineBreaks);

function frame(id: string, patch: Partial<Frame> = {}): Frame {
  return {
    id, x: 0, y: 0, width: 300, height: 200, text: `متن ${id}`, fontSize: 28, fontKey: "noto-nastaliq",
    lang: "ur", dir: "rtl", bold: false, italic: false, underline: false, align: "right", color: "#000000",
    lineHeight: 1.7, letterSpacing: 0, fill: "transparent", borderWidth: 0, borderColor: "#e3dccf",
    isPageFrame: false, kind: "text", ...patch,
  };
}

function pages(...frames: Frame[][]): Page[] {
  return frames.map((own, index) => ({ id: `page-${index + 1}`, width: 794, height: 1123, frames: own }));
}

const measured = () => measure.mock.calls.map(([f]) => f.id);
const still = () => new Promise((resolve) => setTimeout(resolve, stillMs + 50));

describe("line starts measured ahead", () => {
  let stop: () => void;

  beforeEach(() => {
    measure.mockClear();
    measure.mockImplementation(async () => null);
  });
  afterEach(() => stop?.());

  it("measures the text frames that have text, in page order, once the document is still", async () => {
    useDocumentStore.setState({
      pages: pages(
        [frame("a"), frame("picture", { kind: "image" }), frame("blank", { text: "  \n" })],
        [frame("shape", { kind: "shape" }), frame("b")],
      ),
    });
    stop = startMeasuringAhead();
    expect(measured()).toEqual([]);
    await measuredAhead();
    expect(measured()).toEqual(["a", "b"]);
  });

  it("stops a pass when the document changes and measures the changed document when it is still again", async () => {
    useDocumentStore.setState({ pages: pages([frame("a")], [frame("b")], [frame("c")]) });
    let changeOnce = true;
    measure.mockImplementation(async (f) => {
      if (f.id === "a" && changeOnce) {
        changeOnce = false;
        useDocumentStore.setState({ pages: pages([frame("a2")], [frame("b")], [frame("c")]) });
      }
      return null;
    });
    stop = startMeasuringAhead();
    await measuredAhead();
    // the first pass ends at the change; the next one reads the document as it then stood
    expect(measured()).toEqual(["a", "a2", "b", "c"]);
  });

  it("measures nothing while an export runs, and starts again once it ends", async () => {
    useDocumentStore.setState({ pages: pages([frame("a")], [frame("b")]) });
    stop = startMeasuringAhead();
    let duringExport: string[] = [];
    await withoutMeasuringAhead(async () => {
      await still();
      duringExport = measured();
    });
    expect(duringExport).toEqual([]);
    await measuredAhead();
    expect(measured()).toEqual(["a", "b"]);
  });

  it("leaves a document the picture writer draws unmeasured", async () => {
    useDocumentStore.setState({ pages: pages([frame("bold", { bold: true })]) });
    stop = startMeasuringAhead();
    await measuredAhead();
    expect(measured()).toEqual([]);
  });
});
