import { act } from "react";
import { createRoot } from "react-dom/client";
import { describe, expect, it } from "vitest";
import { useDocumentStore } from "../documents/store";
import { StatusBar } from "./StatusBar";
import { countWords } from "./wordCount";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

function renderBar(): HTMLElement {
  const host = document.createElement("div");
  document.body.replaceChildren(host);
  act(() => createRoot(host).render(<StatusBar />));
  return host;
}

describe("status bar", () => {
  it("counts words over every frame, a frame of three words with double spaces as 3", () => {
    const frame = (text: string) => ({ text }) as never;
    expect(countWords([{ frames: [frame("  ")] } as never])).toBe(0);
    expect(countWords([{ frames: [frame("ایک  دو  تین"), frame("four\nfive")] } as never])).toBe(5);
  });

  it("shows the save warning with its reason even while there are unsaved changes", () => {
    act(() => useDocumentStore.setState({ saveError: "Could not save “a.vqm”: disk full", dirty: true }));
    const bar = renderBar();
    const warning = Array.from(bar.querySelectorAll("span")).find((s) => s.textContent === "⚠ Not saved — click File ▸ Save As")!;
    expect(warning.title).toBe(
      "Could not save this document:\n\nCould not save “a.vqm”: disk full\n\nUse File ▸ Save As to write it somewhere else.",
    );
  });

  it("shows the document's state, the page position, the page size and the zoom", () => {
    act(() => useDocumentStore.setState({ saveError: null, dirty: false, filePath: null, fileName: "Untitled" }));
    const text = renderBar().textContent ?? "";
    expect(text).toContain("Untitled · not yet saved");
    expect(text).toContain("Page 1 / 1");
    expect(text).toContain("A4 portrait");
    expect(text).toContain("100%");
    expect(text).toContain("Urdu Phonetic: On");
  });
});
