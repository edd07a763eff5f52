// Make Pictures Smaller: every picture at most 2400 px across, one undo step for all.
import { composeErrorMessage } from "../../errors";
import { showToast } from "../../toast";
import { documentText } from "../model";
import { useDocumentStore } from "../store";
import { formatMegabytes, jpegQuality, keepPictureChars, maxPictureSide, utf8Length } from "./limits";

const treatedPicture = /^data:image\/(png|jpe?g|webp|bmp);/i;

async function decode(source: string): Promise<HTMLImageElement | null> {
  const image = new Image();
  image.src = source;
  try {
    await image.decode();
  } catch {
    return null;
  }
  return image.naturalWidth > 0 && image.naturalHeight > 0 ? image : null;
}

function hasTransparentPixel(context: CanvasRenderingContext2D, width: number, height: number): boolean {
  const pixels = context.getImageData(0, 0, width, height).data;
  for (let i = 3; i < pixels.length; i += 4) if (pixels[i] < 255) return true;
  return false;
}

/** The picture redrawn at most `maxSide` across, or the source itself when that gains nothing. */
export async function downscalePicture(source: string, maxSide = maxPictureSide): Promise<string> {
  const kind = treatedPicture.exec(source)?.[1]?.toLowerCase();
  if (!kind) return source;
  const image = await decode(source);
  if (!image) return source;
  const scale = Math.min(1, maxSide / Math.max(image.naturalWidth, image.naturalHeight));
  if (scale === 1 && source.length <= keepPictureChars) return source;
  const width = Math.max(1, Math.round(image.naturalWidth * scale));
  const height = Math.max(1, Math.round(image.naturalHeight * scale));
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext("2d");
  if (!context) return source;
  context.imageSmoothingEnabled = true;
  context.imageSmoothingQuality = "high";
  context.drawImage(image, 0, 0, width, height);
  const keepAlpha = (kind === "png" || kind === "webp") && hasTransparentPixel(context, width, height);
  const result = keepAlpha ? canvas.toDataURL("image/png") : canvas.toDataURL("image/jpeg", jpegQuality);
  return result.startsWith("data:") && result.length < source.length ? result : source;
}

export interface ShrinkResult {
  before: number;
  after: number;
  changed: number;
  total: number;
}

function documentSize(): number {
  return utf8Length(documentText(useDocumentStore.getState().toDocFile(), "indented"));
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
