// Finding the page and frame a tool call means, in the document as it is now.
import type { Frame, Page } from "../documents/model";
import { locateFrame, type FrameLocation } from "../documents/pages";
import { useDocumentStore } from "../documents/store";
import { readStringArg, ToolError, type ToolArgs } from "./args";

export function isTextKind(frame: Frame): boolean {
  return frame.kind === undefined || frame.kind === "text";
}

export function findFrameById(id: string): FrameLocation {
  const found = locateFrame(useDocumentStore.getState().pages, id);
  if (!found) throw new ToolError(`No frame with id “${id}”. Call get_document for the current ids.`);
  return found;
}

function activeOrFirstPage(): Page | undefined {
  const { pages, activePageId } = useDocumentStore.getState();
  return pages.find((page) => page.id === activePageId) ?? pages[0];
}

/** The frame named by `frame_id`, else the selected text frame, else the current page's main one. */
export function resolveTextFrame(args: ToolArgs): FrameLocation {
  const id = readStringArg(args, "frame_id");
  if (id) {
    const found = findFrameById(id);
    if (!isTextKind(found.frame)) throw new ToolError(`Frame “${id}” is a ${found.frame.kind}, not a text frame.`);
    return found;
  }
  const selected = useDocumentStore.getState().getSelectedFrame();
  if (selected && isTextKind(selected.frame)) return selected;
  const page = activeOrFirstPage();
  const main = page?.frames.find((frame) => frame.isPageFrame);
  const frame = main && isTextKind(main) ? main : page?.frames.find(isTextKind);
  if (!page || !frame) throw new ToolError("The document has no text frame.");
  return { page, frame };
}

export function resolvePage(args: ToolArgs): Page {
  const id = readStringArg(args, "page_id");
  if (id !== undefined) {
    const page = useDocumentStore.getState().pages.find((candidate) => candidate.id === id);
    if (!page) throw new ToolError(`No page with id “${id}”.`);
    return page;
  }
  const page = activeOrFirstPage();
  if (!page) throw new ToolError("The document has no pages.");
  return page;
}
