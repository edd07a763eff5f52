// Stretches the justified right-to-left paragraphs of the given editors and hands back the way
// to take every change out again.
import { useViewStore } from "../../view/viewStore";
import { restoreRecord, type RestoreRecord } from "./record";
import { stretchWithTatweels } from "./tatweelStretch";
import { stretchWithWords } from "./wordStretch";

const blockSelector = "div, p, li, h1, h2, h3, h4, h5, h6, blockquote, td, th";
const arabicBlock = /[\u0600-\u06FF]/;

export type RestoreKashida = () => void;

export function getFrameEditors(root: ParentNode = document): HTMLElement[] {
  return Array.from(root.querySelectorAll<HTMLElement>(".text-frame-edit"));
}

function justifiedParagraphs(editor: HTMLElement): HTMLElement[] {
  const blocks = Array.from(editor.querySelectorAll<HTMLElement>(blockSelector)).filter(
    (block) => !block.querySelector(blockSelector),
  );
  const candidates = blocks.length > 0 ? blocks : (editor.textContent ?? "").trim() ? [editor] : [];
  return candidates.filter((block) => {
    const style = getComputedStyle(block);
    const justified = style.textAlign === "justify" || style.textAlignLast === "justify";
    return justified && style.direction === "rtl" && arabicBlock.test(block.textContent ?? "");
  });
}

/** Measures with the paragraph set ragged right, so tatweels are what fills each line. */
function withRaggedRight<T>(block: HTMLElement, work: () => T): T {
  const align = block.style.textAlign;
  const alignLast = block.style.textAlignLast;
  block.style.textAlign = "right";
  block.style.textAlignLast = "right";
  try {
    return work();
  } finally {
    block.style.textAlign = align;
    block.style.textAlignLast = alignLast;
  }
}

/** Pages off screen skip their layout; measuring needs it, so it is forced for the duration. */
function withLaidOutPage<T>(editor: HTMLElement, work: () => T): T {
  const lazyPage = editor.closest<HTMLElement>(".page-scroll");
  if (!lazyPage) return work();
  const before = lazyPage.style.contentVisibility;
  lazyPage.style.contentVisibility = "visible";
  try {
    return work();
  } finally {
    lazyPage.style.contentVisibility = before;
  }
}

export function applyKashida(editors: Iterable<HTMLElement>): RestoreKashida {
  if (!useViewStore.getState().kashida) return () => {};
  const record: RestoreRecord = { trackers: new Map(), spans: [] };
  for (const editor of editors) {
    withLaidOutPage(editor, () => {
      for (const block of justifiedParagraphs(editor)) {
        try {
          withRaggedRight(block, () => {
            if (!stretchWithTatweels(block, record)) stretchWithWords(block, record);
          });
        } catch {
          // a paragraph that fails to measure stays as the methods left it
        }
      }
    });
  }
  for (const [node, tracker] of record.trackers) if (!tracker.changed) record.trackers.delete(node);
  let done = false;
  return () => {
    if (done) return;
    done = true;
    restoreRecord(record);
  };
}
