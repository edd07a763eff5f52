// Insert ▸ Text Frame and Insert ▸ Picture: new frames centred on the active page.
import { pickFile } from "../browserFiles";
import { pictureDataUrlPattern, type Page } from "../documents/model";
import { decodePicture } from "../documents/files/downscale";
import { downscalePicture } from "../documents/files/pictures";
import { useDocumentStore } from "../documents/store";
import { showToast } from "../toast";

export const textFrameSize = { width: 360, height: 200 };

export function activePage(): Page | undefined {
  const { pages, activePageId } = useDocumentStore.getState();
  return pages.find((page) => page.id === activePageId) ?? pages[0];
}

/** A box of the given size centred on the page. */
export function centred(page: Page, width: number, height: number) {
  return { x: Math.round((page.width - width) / 2), y: Math.round((page.height - height) / 2), width, height };
}

export function insertTextFrame(): void {
  const page = activePage();
  if (!page) return;
  useDocumentStore.getState().addFrameAt(page.id, "text", centred(page, textFrameSize.width, textFrameSize.height));
}

/** The picture's size shrunk to 60 % of the page width and half its height, never enlarged. */
export function pictureFrameSize(natural: { width: number; height: number }, page: { width: number; height: number }) {
  const maxWidth = page.width * 0.6;
  const maxHeight = page.height * 0.5;
  if (natural.width <= 0 || natural.height <= 0) {
    return { width: Math.min(maxWidth, 320), height: Math.min(maxHeight, 220) };
  }
  const scale = Math.min(1, maxWidth / natural.width, maxHeight / natural.height);
  return { width: Math.round(natural.width * scale), height: Math.round(natural.height * scale) };
}

function readAsDataUrl(file: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error ?? new Error("The file could not be read."));
    reader.readAsDataURL(file);
  });
}

export function unreadablePictureMessage(name: string): string {
  return `“${name}” could not be read as a picture. Try a PNG, JPEG, GIF, WebP, BMP or SVG file.`;
}

/**
 * Documents keep only picture types every reader can open; any other type the browser can
 * show (AVIF, TIFF on some systems …) is redrawn as PNG so it survives saving and reopening.
 */
export async function storablePicture(source: string, name: string): Promise<{ src: string; width: number; height: number }> {
  const image = await decodePicture(source);
  const width = image?.naturalWidth ?? 0;
  const height = image?.naturalHeight ?? 0;
  if (pictureDataUrlPattern.test(source)) return { src: source, width, height };
  if (!image || width === 0 || height === 0) throw new Error(unreadablePictureMessage(name));
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext("2d");
  if (!context) throw new Error(unreadablePictureMessage(name));
  context.drawImage(image, 0, 0);
  return { src: canvas.toDataURL("image/png"), width, height };
}

export interface PickedPicture {
  /** A storable, downscaled data URL. */
  src: string;
  /** The picture's own size before downscaling (0 × 0 when unknown). */
  width: number;
  height: number;
}

/**
 * Lets the user pick a picture file and makes it storable and small enough; a file that is no
 * picture is refused with a message. Null when the user cancels or the file is refused.
 */
export async function pickPicture(): Promise<PickedPicture | null> {
  const file = await pickFile("image/*");
  if (!file) return null;
  let picture: { src: string; width: number; height: number };
  try {
    picture = await storablePicture(await readAsDataUrl(file), file.name);
  } catch (error) {
    showToast(error instanceof Error ? error.message : unreadablePictureMessage(file.name), "error");
    return null;
  }
  return { ...picture, src: await downscalePicture(picture.src) };
}

export async function insertPicture(): Promise<void> {
  const picture = await pickPicture();
  const page = picture && activePage();
  if (!picture || !page) return;
  const size = pictureFrameSize(picture, page);
  useDocumentStore.getState().addFrameAt(page.id, "image", centred(page, size.width, size.height), { src: picture.src });
}
