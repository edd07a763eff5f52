// The words of a page as the editor shows them, with their boxes in page pixels at zoom 1.
import type { Frame } from "../../../documents/model";
import { useDocumentStore } from "../../../documents/store";
import { defaultVectorLineHeight } from "../vectorLayout";

export interface TextWord {
  text: string;
  x: number;
  y: number;
  w: number;
  h: number;
  fontKey: string;
  rtl: boolean;
  /** Where the host drew the word's glyphs, in page pixels: the text is written there, at that size. */
  drawn?: { baseline: number; fontSize: number };
}

export const textLayerSkipSelector =
  "button, .varqel-chrome, .frame-toolbar, .overflow-marker, .margin-guide, [data-export-skip]";

interface PageBox {
  left: number;
  top: number;
}

/** A frame's words found without measuring the page (null: they are measured). */
export type PlacedWords = (frame: Frame) => TextWord[] | null;

export function collectPageWords(pageElement: HTMLElement, placed?: PlacedWords): TextWord[] {
  const pageId = pageElement.getAttribute("data-page-id");
  const page = useDocumentStore.getState().pages.find((p) => p.id === pageId);
  if (!page) return [];
  // Read only for a frame that is measured: a page box makes the web view lay out whatever changed.
  let placement: { box: PageBox; zoom: number } | null = null;
  const measuring = () => {
    if (placement) return placement;
    const box = pageElement.getBoundingClientRect();
    return (placement = { box, zoom: pageElement.offsetWidth ? box.width / pageElement.offsetWidth : 1 });
  };
  const frameElements = new Map<string, HTMLElement>();
  for (const element of pageElement.querySelectorAll<HTMLElement>("[data-frame-id]")) {
    const id = element.getAttribute("data-frame-id")!;
    if (!frameElements.has(id)) frameElements.set(id, element);
  }
  const words: TextWord[] = [];
  for (const frame of page.frames) {
    if ((frame.kind ?? "text") !== "text" || frame.text.trim() === "") continue;
    const frameElement = frameElements.get(frame.id);
    if (!frameElement) continue;
    const known = placed?.(frame);
    if (known?.length) {
      words.push(...known);
      continue;
    }
    const rtl = frame.dir !== "ltr";
    const { box, zoom } = measuring();
    const found = measuredWords(frame, frameElement, box, zoom, rtl);
    words.push(...(found.length ? found : estimateFrameWords(frame, frameElement, box, zoom, rtl)));
  }
  return words;
}

function measuredWords(frame: Frame, frameElement: HTMLElement, page: PageBox, zoom: number, rtl: boolean): TextWord[] {
  const words: TextWord[] = [];
  const doc = frameElement.ownerDocument;
  const walker = doc.createTreeWalker(frameElement, NodeFilter.SHOW_TEXT);
  const range = doc.createRange();
  for (let node = walker.nextNode() as Text | null; node; node = walker.nextNode() as Text | null) {
    if (node.parentElement?.closest(textLayerSkipSelector)) continue;
    const text = node.nodeValue ?? "";
    for (const match of text.matchAll(/\S+/g)) {
      range.setStart(node, match.index!);
      range.setEnd(node, match.index! + match[0].length);
      const r = range.getBoundingClientRect();
      if (r.width <= 0 || r.height <= 0) continue;
      words.push({
        text: match[0],
        x: (r.left - page.left) / zoom,
        y: (r.top - page.top) / zoom,
        w: r.width / zoom,
        h: r.height / zoom,
        fontKey: frame.fontKey,
        rtl,
      });
    }
  }
  return words;
}

/** Word boxes spread evenly over each line, for a frame whose text could not be measured. */
export function estimateFrameWords(
  frame: Pick<Frame, "text" | "fontSize" | "lineHeight" | "fontKey">,
  frameElement: HTMLElement,
  page: PageBox,
  zoom: number,
  rtl: boolean,
): TextWord[] {
  const r = frameElement.getBoundingClientRect();
  const left = (r.left - page.left) / zoom;
  const top = (r.top - page.top) / zoom;
  const width = r.width / zoom;
  const lineHeight = frame.fontSize * (frame.lineHeight || defaultVectorLineHeight);
  const usable = Math.max(10, width - 16);
  const words: TextWord[] = [];
  frame.text.split("\n").forEach((line, g) => {
    const parts = line.split(/\s+/).filter((w) => w !== "");
    const total = parts.reduce((sum, w) => sum + w.length + 1, 0);
    let offset = 0;
    for (const text of parts) {
      const w = (text.length / total) * usable;
      const x = rtl ? left + 8 + usable - offset - w : left + 8 + offset;
      words.push({ text, x, y: top + g * lineHeight, w, h: lineHeight, fontKey: frame.fontKey, rtl });
      offset += ((text.length + 1) / total) * usable;
    }
  });
  return words;
}
