// The text written by Save and Save As, held to the size the program can open again.
import { showToast } from "../../toast";
import type { Page } from "../model";
import { useDocumentStore } from "../store";
import { indentedJson } from "./indentedJson";
import { formatMegabytes, maxDocumentBytes, sizeNoticeShare, utf8Length } from "./limits";
import { askYesNo, showMessage } from "./messages";
import { shrinkPictures } from "./pictures";

export interface SerializedDocument {
  text: string;
  size: number;
  /** The pages the text was made of, to tell later whether the document changed since. */
  pages: Page[];
}

function serializeNow(): SerializedDocument {
  const file = useDocumentStore.getState().toDocFile();
  const text = indentedJson(file);
  return { text, size: utf8Length(text), pages: file.pages };
}

/** The two-space JSON of the document, or null when it is too large and the user did not fix that. */
export async function serializeForSave(): Promise<SerializedDocument | null> {
  const first = serializeNow();
  if (first.size <= maxDocumentBytes) return first;
  const limit = formatMegabytes(maxDocumentBytes);
  const makeSmaller = await askYesNo(
    `This document is ${formatMegabytes(first.size)} — more than the ${limit} Varqel can open, so saved as it is, the file could not be opened again.\n\nMake its pictures smaller (they stay sharp enough for printing) and then save?`,
    { title: "Document Too Large", kind: "warning", okLabel: "Make Smaller and Save", cancelLabel: "Cancel" },
  );
  if (!makeSmaller) return null;
  await shrinkPictures();
  const second = serializeNow();
  if (second.size <= maxDocumentBytes) return second;
  await showMessage(
    `Even with smaller pictures the document is ${formatMegabytes(second.size)}, so it was not saved. Remove some pictures, or move some pages into a second document, and save again.`,
    { title: "Document Too Large", kind: "error" },
  );
  return null;
}

/** After a save: a notice when the file is closing in on the limit. */
export function noticeIfLarge(size: number): void {
  if (size <= maxDocumentBytes * sizeNoticeShare) return;
  showToast(
    `This document is ${formatMegabytes(size)}; Varqel opens documents of up to ${formatMegabytes(maxDocumentBytes)}. Tools ▸ Make Pictures Smaller keeps it well below that.`,
    "info",
    9000,
  );
}
