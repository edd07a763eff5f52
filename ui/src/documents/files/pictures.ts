// Make Pictures Smaller: every picture at most 2400 px across, one undo step for all.
import { composeErrorMessage } from "../../errors";
import { showToast } from "../../toast";
import { useDocumentStore } from "../store";
import { downscalePicture } from "./downscale";
import { indentedJson } from "./indentedJson";
import { formatMegabytes, utf8Length } from "./limits";

export { downscalePicture };

export interface ShrinkResult {
  before: number;
  after: number;
  changed: number;
  total: number;
}

function documentSize(): number {
  return utf8Length(indentedJson(useDocumentStore.getState().toDocFile()));
}

function pictureFrames() {
  return useDocumentStore
    .getState()
    .pages.flatMap((page) => page.frames)
    .filter((frame) => frame.kind === "image" && !!frame.src);
}

export function hasPictures(): boolean {
  return pictureFrames().length > 0;
}

export async function shrinkPictures(): Promise<ShrinkResult> {
  const before = documentSize();
  const frames = pictureFrames();
  const replacements = new Map<string, string>();
  for (const source of new Set(frames.map((frame) => frame.src!))) {
    const smaller = await downscalePicture(source);
    if (smaller !== source) replacements.set(source, smaller);
  }
  if (replacements.size === 0) return { before, after: before, changed: 0, total: frames.length };
  useDocumentStore.getState().replaceImageSources(replacements);
  const changed = frames.filter((frame) => replacements.has(frame.src!)).length;
  return { before, after: documentSize(), changed, total: frames.length };
}

export async function shrinkPicturesCommand(): Promise<void> {
  showToast("Making the pictures smaller…");
  try {
    const { before, after, changed, total } = await shrinkPictures();
    showToast(
      changed > 0
        ? `${changed} of ${total} pictures made smaller — the document went from ${formatMegabytes(before)} to ${formatMegabytes(after)}.`
        : `The pictures are already small (document: ${formatMegabytes(before)}).`,
      "info",
      7000,
    );
  } catch (error) {
    showToast(await composeErrorMessage("Couldn't make the pictures smaller.", "shrink-pictures", error), "error", 7000);
  }
}
