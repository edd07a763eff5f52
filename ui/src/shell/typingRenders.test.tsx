// A key typed changes one frame of one page: the pages beside it, the ruler, and the bars and
// dialogs around the canvas must not render again, or a key's cost grows with the book.
import { act } from "react";
import { createRoot } from "react-dom/client";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { createPage } from "../documents/model";
import { useDocumentStore } from "../documents/store";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const renders: string[] = [];

vi.mock("../pages/PageView", async () => {
  const { memo } = await import("react");
  return { PageView: memo(({ page }: { page: { id: string } }) => (renders.push(`page ${page.id}`), null)) };
});
vi.mock("../view/Ruler", () => ({ Ruler: () => (renders.push("ruler"), null) }));
vi.mock("./menus/MenuBar", () => ({ MenuBar: () => (renders.push("menu bar"), null) }));
vi.mock("./toolbar/Toolbar", () => ({ Toolbar: () => (renders.push("toolbar"), null) }));
vi.mock("../find/FindBar", () => ({ FindBar: () => (renders.push("find bar"), null) }));
// the shell's background work (page flow, autosave, fonts) plays no part here
vi.mock("./useEditorShellEffects", () => ({ useEditorShellEffects: () => undefined }));

const { EditorShell } = await import("./EditorShell");

function typeOnSecondPage(text: string): void {
  const { pages, updateFrame } = useDocumentStore.getState();
  const page = pages[1];
  act(() => updateFrame(page.id, page.frames[0].id, { text, html: `<div>${text}</div>` }));
}

describe("a key typed on one page", () => {
  beforeEach(() => {
    const pages = [createPage(), createPage(), createPage()];
    act(() => useDocumentStore.getState().loadDocument({ version: 1, pages }, null, "Book"));
    const host = document.createElement("div");
    document.body.replaceChildren(host);
    act(() => createRoot(host).render(<EditorShell />));
    renders.length = 0;
  });

  it("renders that page again and nothing else of the shell", () => {
    const typedOn = useDocumentStore.getState().pages[1].id;
    // the first key marks the document unsaved, which the title and the toolbar show
    typeOnSecondPage("ک");
    renders.length = 0;
    typeOnSecondPage("کت");
    typeOnSecondPage("کتا");
    expect(renders).toEqual([`page ${typedOn}`, `page ${typedOn}`]);
  });

  it("shows a page added to the document, and every page's place among them", () => {
    act(() => useDocumentStore.getState().addPage());
    const { pages } = useDocumentStore.getState();
    expect(renders).toContain(`page ${pages[3].id}`);
    expect(renders).not.toContain(`page ${pages[0].id}`);
    const captions = [...document.querySelectorAll("[data-testid=document-stage] .varqel-chrome")].map((c) => c.textContent);
    expect(captions).toEqual(["Page 1 of 4", "Page 2 of 4", "Page 3 of 4", "Page 4 of 4"]);
  });
});
