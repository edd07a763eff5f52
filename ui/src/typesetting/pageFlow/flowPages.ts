// One pass of page flow over the whole document: overflow moves on, free space pulls text back.
import type { Frame, Page } from "../../documents/model";
import { makeNextPage } from "../../documents/model";
import { useDocumentStore } from "../../documents/store";
import { normalizedMarkup } from "./blocks";
import { captureCaret, mapCaret, restFrameId, restoreCaret, type FlowCaret } from "./caret";
import { splitFlowFrame } from "./splitFrame";

export const maxFlowPages = 2000;
const stepsPerPage = 200;

let fontGeneration = 0;
const settled = new Map<string, string>();

/** A font finished loading: every measurement may have changed. */
export function raiseFontGeneration(): void {
  fontGeneration += 1;
}

export function flowMainFrame(page: Page | undefined): Frame | undefined {
  return page?.frames.find((f) => f.isPageFrame && (f.kind ?? "text") === "text");
}

function signature(f: Frame, c: Frame | undefined): string {
  return [
    fontGeneration, f.width, f.height, f.fontKey, f.fontSize, f.lineHeight, f.letterSpacing, f.bold, f.italic,
    f.underline, f.dir, f.lang, f.align, f.html ?? "", f.text, c?.id ?? "", c?.html ?? "", c?.text ?? "",
  ].join("");
}

/** Page numbers run on from the first numbered page. */
export function renumberPages(pages: Page[]): Page[] {
  const first = pages.findIndex((p) => p.pageNumber);
  if (first < 0) return pages;
  const base = pages[first].pageNumber!.value - first;
  return pages.map((p, i) => (p.pageNumber ? { ...p, pageNumber: { ...p.pageNumber, value: base + i } } : p));
}

function withFrame(page: Page, frame: Frame): Page {
  return { ...page, frames: page.frames.map((f) => (f.id === frame.id ? frame : f)) };
}

export function flowPages(): boolean {
  const store = useDocumentStore.getState();
  if (store.pages.length >= maxFlowPages) return false;
  const mainIds = new Set(store.pages.map((p) => flowMainFrame(p)?.id).filter((id): id is string => !!id));
  let caret: FlowCaret | null = captureCaret(mainIds);
  const pages = [...store.pages];
  let changed = false;
  for (let s = 0; s < pages.length && pages.length < maxFlowPages; s++) {
    for (let step = 0; step < stepsPerPage; step++) {
      let f = flowMainFrame(pages[s]);
      if (!f) break;
      const nextMain = flowMainFrame(pages[s + 1]);
      const c = f.linkedTo && nextMain?.id === f.linkedTo ? nextMain : undefined;
      if (f.linkedTo && !c) {
        pages[s] = withFrame(pages[s], { ...f, linkedTo: undefined });
        changed = true;
        continue;
      }
      const sig = signature(f, c);
      if (settled.get(f.id) === sig) break;
      const split = splitFlowFrame(f, c ?? null);
      const rest = split.restHtml;
      const isSettled =
        split.keepHtml === normalizedMarkup(f) && (c ? (rest ?? "") === normalizedMarkup(c) : rest === null);
      if (isSettled) {
        settled.set(f.id, sig);
        break;
      }
      changed = true;
      if (caret) caret = mapCaret(caret, f.id, c?.id ?? null, split);
      f = { ...f, html: split.keepHtml, text: split.keepText };
      pages[s] = withFrame(pages[s], f);
      if (rest !== null) {
        let target: Frame;
        if (c) {
          target = { ...c, html: rest, text: split.restText };
          pages[s + 1] = withFrame(pages[s + 1], target);
        } else {
          const page = makeNextPage(pages[s]);
          target = { ...flowMainFrame(page)!, html: rest, text: split.restText };
          pages.splice(s + 1, 0, withFrame(page, target));
          pages[s] = withFrame(pages[s], { ...f, linkedTo: target.id });
        }
        if (caret?.frameId === restFrameId) caret = { ...caret, frameId: target.id };
        break;
      }
      if (c) {
        const next = pages[s + 1];
        if (next.frames.length === 1) {
          pages.splice(s + 1, 1);
          const after = flowMainFrame(pages[s + 1]);
          const linkedTo = c.linkedTo && after?.id === c.linkedTo ? c.linkedTo : undefined;
          pages[s] = withFrame(pages[s], { ...f, linkedTo });
        } else {
          pages[s + 1] = withFrame(next, { ...c, html: "", text: "" });
        }
      }
    }
  }
  if (!changed) return false;
  useDocumentStore.getState().applyFlow(renumberPages(pages));
  if (caret && caret.frameId !== restFrameId) restoreCaret(caret);
  return true;
}
