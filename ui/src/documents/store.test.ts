import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createPage, textToHtml, type Page } from "./model";
import { useDocumentStore, useSelectedFrame } from "./store";

const store = () => useDocumentStore.getState();

function mainIds() {
  const page = store().pages[0];
  return { pageId: page.id, frameId: page.frames[0].id };
}

function frameText(frameId = mainIds().frameId): string | undefined {
  return store().pages.flatMap((page) => page.frames).find((frame) => frame.id === frameId)?.text;
}

// Types text one character at a time, as the frame editor reports it, 100 ms apart.
function type(text: string, frameId = mainIds().frameId, pageId = mainIds().pageId) {
  for (const character of text) {
    vi.advanceTimersByTime(100);
    const frame = store().pages.flatMap((page) => page.frames).find((candidate) => candidate.id === frameId)!;
    const next = frame.text + character;
    store().updateFrame(pageId, frameId, { text: next, html: textToHtml(next) });
  }
}

function undoAll(): string[] {
  const seen: string[] = [];
  while (store().canUndo()) {
    store().undo();
    seen.push(frameText() ?? "");
  }
  return seen;
}

function pageSetup(margin: number, numbering = false) {
  return { width: 559, height: 794, margin, numbering, numberStyle: "arabic-indic" as const, start: 5 };
}

beforeEach(() => {
  vi.useFakeTimers();
  store().newDocument();
});
afterEach(() => vi.useRealTimers());

describe("joining typing into undo steps", () => {
  it("makes one step per word: 'ab cd' undoes to 'ab ' and then to ''", () => {
    type("ab cd");
    expect(undoAll()).toEqual(["ab ", ""]);
  });

  it("judges the word boundary before the caret, not at the end of the frame's text", () => {
    // Typing into a table cell: the frame's text goes on after the cell, ending in a line feed.
    const { pageId, frameId } = mainIds();
    const typeInCell = (word: string) => {
      for (const character of word) {
        vi.advanceTimersByTime(100);
        const [before, after] = frameText()!.split("|");
        const next = `${before}${character}|${after}`;
        store().updateFrame(pageId, frameId, { text: next, html: textToHtml(next) });
      }
    };
    store().updateFrame(pageId, frameId, { text: "اردو\n|\n", html: "<div>اردو</div>" }, true);
    typeInCell("کتاب گھر");
    expect(undoAll()).toEqual(["اردو\nکتاب |\n", "اردو\n|\n", ""]);
  });

  it("begins a new step after a pause of more than 1.2 s, but not after 1.1 s", () => {
    type("ab");
    vi.advanceTimersByTime(1100);
    type("c");
    vi.advanceTimersByTime(1300);
    type("d");
    expect(undoAll()).toEqual(["abc", ""]);
  });

  it("begins a new step when typing moves to another frame", () => {
    const { pageId } = mainIds();
    store().addFrame(pageId);
    const other = store().selectedFrameId!;
    type("ab");
    type("xy", other);
    expect(store().past).toHaveLength(3);
    store().undo();
    expect([frameText(), frameText(other)]).toEqual(["ab", ""]);
  });

  it("makes a formatting change between two bursts its own step", () => {
    const { pageId, frameId } = mainIds();
    type("ab");
    store().updateFrame(pageId, frameId, { html: "<div><b>ab</b></div>" }, true);
    type("c");
    expect(undoAll()).toEqual(["ab", "ab", ""]);
  });

  it("begins a new step right after a save, even within a word", () => {
    type("ab");
    store().markSaved("/tmp/a.vqm", "a.vqm");
    expect(store().dirty).toBe(false);
    type("c");
    expect(store().dirty).toBe(true);
    store().undo();
    expect(frameText()).toBe("ab");
  });

  it("starts a new step when typing follows an undo, so no redo can drop it", () => {
    type("ab cd");
    store().undo();
    type("x");
    expect(store().canRedo()).toBe(false);
    store().undo();
    expect(frameText()).toBe("ab ");
  });

  it("changes nothing, not even dirty, for a patch that changes nothing", () => {
    const { pageId, frameId } = mainIds();
    const before = store().pages;
    store().updateFrame(pageId, frameId, { text: "" });
    store().updateFrame(pageId, frameId, {});
    expect(store().pages).toBe(before);
    expect([store().dirty, store().past.length]).toEqual([false, 0]);
  });

  it("takes a snapshot for a patch that is not text only", () => {
    const { pageId, frameId } = mainIds();
    store().updateFrame(pageId, frameId, { bold: true });
    expect([store().past.length, store().dirty, store().getSelectedFrame()?.frame.bold]).toEqual([1, true, true]);
  });
});

describe("undo and redo", () => {
  it("keeps only the last 100 of 150 steps", () => {
    const { pageId, frameId } = mainIds();
    for (let step = 1; step <= 150; step++) store().updateFrame(pageId, frameId, { fontSize: step });
    expect(store().past).toHaveLength(100);
    expect(undoAll()).toHaveLength(100);
    expect(store().getSelectedFrame()?.frame.fontSize).toBe(50);
  });

  it("skips snapshots equal to the current pages", () => {
    const { pageId, frameId } = mainIds();
    store().updateFrame(pageId, frameId, { bold: true });
    store().updateFrame(pageId, frameId, { bold: false });
    store().updateFrame(pageId, frameId, { bold: false });
    store().undo();
    expect(store().getSelectedFrame()?.frame.bold).toBe(true);
    expect(store().past).toHaveLength(1);
  });

  it("changes nothing when every snapshot equals the current pages", () => {
    const { pageId, frameId } = mainIds();
    store().updateFrame(pageId, frameId, { bold: false });
    const revision = store().revision;
    store().undo();
    expect([store().past.length, store().canUndo(), store().revision]).toEqual([1, true, revision]);
  });

  it("redoes what was undone and raises the revision each time", () => {
    const { pageId, frameId } = mainIds();
    store().updateFrame(pageId, frameId, { color: "#000" });
    const revision = store().revision;
    store().undo();
    expect(store().canRedo()).toBe(true);
    store().redo();
    expect([store().getSelectedFrame()?.frame.color, store().canRedo(), store().revision]).toEqual(["#000", false, revision + 2]);
    store().redo();
    expect(store().revision).toBe(revision + 2);
  });
});

describe("structural sharing", () => {
  it("renews only the records on the path to the changed frame", () => {
    const { pageId, frameId } = mainIds();
    store().addPage();
    store().addFrame(pageId);
    const before = store().pages;
    type("a", frameId, pageId);
    const after = store().pages;
    expect(after[1]).toBe(before[1]);
    expect(after[0].frames[1]).toBe(before[0].frames[1]);
    expect(after[0].frames[0]).not.toBe(before[0].frames[0]);
    expect(store().past[store().past.length - 1]).toBe(before);
  });
});

describe("page and frame actions", () => {
  it("configures every page and main frame, numbering from start, in one step", () => {
    store().addPage();
    store().configurePages(pageSetup(30, true));
    const [first, second] = store().pages;
    expect(first).toMatchObject({ width: 559, height: 794, margin: 30, pageNumber: { value: 5, style: "arabic-indic" } });
    expect(second.pageNumber).toEqual({ value: 6, style: "arabic-indic" });
    expect(first.frames[0]).toMatchObject({ x: 30, y: 30, width: 499, height: 734 });
    store().configurePages(pageSetup(30));
    expect(store().pages.some((page) => "pageNumber" in page)).toBe(false);
  });

  it("refuses a page setup with a margin of 10: no change, no undo step", () => {
    const before = store().pages;
    store().configurePages(pageSetup(10, true));
    expect([store().pages, store().past.length]).toEqual([before, 0]);
  });

  it("adds a page that follows the last one and selects its main frame", () => {
    const { pageId, frameId } = mainIds();
    store().configurePages(pageSetup(30, true));
    store().updateFrame(pageId, frameId, { fontKey: "amiri", fontSize: 20, lang: "ar", text: "x" });
    store().addPage();
    const added = store().pages[1];
    expect(added).toMatchObject({ width: 559, margin: 30, pageNumber: { value: 6 } });
    expect(added.frames[0]).toMatchObject({ isPageFrame: true, fontKey: "amiri", fontSize: 20, lang: "ar", text: "", x: 30, width: 499 });
    expect([store().activePageId, store().selectedFrameId]).toEqual([added.id, added.frames[0].id]);
  });

  it("adds a picture frame where asked, selects it and returns to the select tool", () => {
    const { pageId } = mainIds();
    store().setTool("image");
    store().addFrameAt(pageId, "image", { x: 10, y: 20, width: 5, height: 90 });
    expect(store().getSelectedFrame()?.frame).toMatchObject({ kind: "image", x: 10, width: 24, fit: "cover" });
    expect(store().activeTool).toBe("select");
  });

  it("clears the selection when the selected frame is removed", () => {
    const { pageId, frameId } = mainIds();
    store().removeFrame(pageId, frameId);
    expect([store().selectedFrameId, store().getSelectedFrame(), store().pages[0].frames]).toEqual([null, null, []]);
  });

  it("replaces picture sources in one step, sharing pages without pictures", () => {
    const { pageId } = mainIds();
    store().addPage();
    store().addFrameAt(pageId, "image", { x: 0, y: 0, width: 50, height: 50 }, { src: "data:image/png;base64,AA==" });
    const before = store().pages;
    store().replaceImageSources(new Map([["data:image/png;base64,AA==", "data:image/png;base64,BB=="]]));
    expect(store().pages[0].frames[1].src).toBe("data:image/png;base64,BB==");
    expect(store().pages[1]).toBe(before[1]);
    store().replaceImageSources(new Map());
    expect(store().past).toHaveLength(4);
  });
});

describe("setFrameContent and setFrameHtml", () => {
  it.each([
    ["replace", "old", "new", "new", "<div>new</div>"],
    ["append", "old", "new", "old\nnew", "<div>old</div><div>new</div>"],
    ["append", "", "new", "new", "<div>new</div>"],
  ] as const)("%s onto %j", (mode, old, text, expectedText, expectedHtml) => {
    const { pageId, frameId } = mainIds();
    store().updateFrame(pageId, frameId, { text: old });
    const revision = store().revision;
    store().setFrameContent(pageId, frameId, text, mode);
    expect(store().getSelectedFrame()?.frame).toMatchObject({ text: expectedText, html: expectedHtml });
    expect(store().revision).toBe(revision + 1);
  });

  it("leaves a picture frame alone", () => {
    const { pageId } = mainIds();
    store().addFrameAt(pageId, "image", { x: 0, y: 0, width: 50, height: 50 });
    const before = store().pages;
    store().setFrameContent(pageId, store().selectedFrameId!, "x");
    store().setFrameHtml(pageId, store().selectedFrameId!, "<div>x</div>", "x");
    expect(store().pages).toBe(before);
  });

  it("cleans markup from outside the editor before storing it, also when appending", () => {
    const { pageId, frameId } = mainIds();
    store().setFrameHtml(pageId, frameId, '<div onclick="x()">a<img src=x onerror=alert(1)></div>', "a");
    expect(store().getSelectedFrame()?.frame.html).toBe("<div>a</div>");
    store().setFrameHtml(pageId, frameId, "<script>x</script><div>b</div>", "b", "append");
    expect(store().getSelectedFrame()?.frame).toMatchObject({ html: "<div>a</div><div>b</div>", text: "a\nb" });
  });
});

describe("loading and new documents", () => {
  it.each([{ version: 1, pages: [] }, { pages: [1, null, "x"] }, { pages: {} }, null, "text"])(
    "refuses %j with 'The document has no pages.' and leaves the store as it was",
    (doc) => {
      const before = store();
      expect(() => store().loadDocument(doc, "/x.vqm", "x.vqm")).toThrow("The document has no pages.");
      expect(store()).toBe(before);
    },
  );

  it("loads normalised pages, selects the first frame and clears the history", () => {
    type("ab");
    const epoch = store().documentEpoch;
    store().loadDocument(
      { pages: [{ id: "page-7", frames: [{ id: "frame-40", fontSize: 5000 }, { id: "frame-40" }] }, { id: "p2" }, 5] },
      "/d/a.vqm",
      "a.vqm",
    );
    const state = store();
    expect(state.pages).toHaveLength(2);
    expect(state.pages[0].frames.map((frame) => frame.id)[0]).toBe("frame-40");
    expect(state.pages[0].frames[1].id).not.toBe("frame-40");
    expect(state.pages[0].frames[0].fontSize).toBe(1000);
    expect(state).toMatchObject({
      activePageId: "page-7", selectedFrameId: "frame-40", filePath: "/d/a.vqm", fileName: "a.vqm",
      dirty: false, saveError: null, past: [], future: [], documentEpoch: epoch + 1,
    });
    store().addFrame("page-7");
    expect(Number(store().selectedFrameId!.split("-")[1])).toBeGreaterThanOrEqual(41);
  });

  it("selects nothing when the first page has no frames", () => {
    store().loadDocument({ pages: [{ frames: [] }] }, null, "x");
    expect(store().selectedFrameId).toBeNull();
  });

  it("starts a new document with the given content and keeps the tool and save time", () => {
    store().setTool("shape");
    store().markSaved("/a.vqm", "a.vqm");
    const savedAt = store().lastSavedAt;
    store().newDocument({ frame: { lineHeight: 1.9, fontSize: 24 }, html: "<div>x</div>", text: "x" });
    expect(store().getSelectedFrame()?.frame).toMatchObject({ lineHeight: 1.9, fontSize: 24, html: "<div>x</div>", text: "x" });
    expect(store()).toMatchObject({ filePath: null, fileName: "Untitled", dirty: false, activeTool: "shape", lastSavedAt: savedAt });
  });

  it("gives the file form of the current pages", () => {
    expect(store().toDocFile()).toEqual({ version: 1, pages: store().pages });
  });
});

describe("applyFlow", () => {
  it("replaces the pages outside the history and keeps what still exists", () => {
    const { pageId, frameId } = mainIds();
    type("ab");
    const { past, future } = store();
    const next: Page[] = [...store().pages, createPage()];
    const revision = store().revision;
    store().applyFlow(next);
    expect(store()).toMatchObject({ pages: next, activePageId: pageId, selectedFrameId: frameId, dirty: true, revision: revision + 1 });
    expect(store().past).toBe(past);
    expect(store().future).toBe(future);
  });

  it("moves the active page and selection to the last page when theirs are gone", () => {
    const replacement = [createPage(), createPage()];
    store().applyFlow(replacement);
    expect([store().activePageId, store().selectedFrameId]).toEqual([replacement[1].id, replacement[1].frames[0].id]);
    store().applyFlow([]);
    expect([store().activePageId, store().selectedFrameId]).toEqual(["", null]);
  });
});

describe("useSelectedFrame", () => {
  it("follows the selection and the pages", () => {
    const { result } = renderHook(() => useSelectedFrame());
    const { pageId, frameId } = mainIds();
    expect(result.current?.frame.id).toBe(frameId);
    act(() => store().updateFrame(pageId, frameId, { bold: true }));
    expect(result.current?.frame.bold).toBe(true);
    act(() => store().selectFrame(null));
    expect(result.current).toBeNull();
  });
});
