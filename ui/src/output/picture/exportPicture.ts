// Export As Picture: the active page, or every page, as PNG or JPEG files, or one picture on the
// clipboard.
import { downloadBlob } from "../../browserFiles";
import { useDocumentStore } from "../../documents/store";
import { save } from "../../host/dialog";
import { isDesktop, writeExportFile } from "../../hostCalls";
import { renderPages } from "../raster/pageRaster";
import { composePicture } from "./composePicture";
import {
  pictureFormats,
  pictureRenderScale,
  pictureTargetSize,
  savePictureExportSettings,
  type PictureExportSettings,
  type PictureFormat,
} from "./pictureSettings";

const jpegQuality = 0.92;
export const pictureNotCreatedMessage = "The picture could not be created.";
export const clipboardUnsupportedMessage = "Copying pictures is not supported here — use Export instead.";

export function activePageIndex(): number {
  const { pages, activePageId } = useDocumentStore.getState();
  const index = pages.findIndex((page) => page.id === activePageId);
  return index < 0 ? 0 : index;
}

function yieldToEventLoop(): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, 0));
}

/** One finished picture per page index that has a page, drawn one page at a time. */
export async function renderPictures(settings: PictureExportSettings, indexes: readonly number[]): Promise<HTMLCanvasElement[]> {
  const pages = useDocumentStore.getState().pages;
  const pictures: HTMLCanvasElement[] = [];
  for (const index of indexes) {
    const page = pages[index];
    if (!page) continue;
    const target = pictureTargetSize(settings, page.width, page.height);
    const [canvas] = await renderPages(pictureRenderScale(settings, page.width, page.height), [index]);
    pictures.push(composePicture(canvas, settings, target, page));
    await yieldToEventLoop();
  }
  return pictures;
}

export function canvasToBlob(canvas: HTMLCanvasElement, format: PictureFormat): Promise<Blob> {
  return new Promise((resolve, reject) => {
    canvas.toBlob(
      (blob) => (blob ? resolve(blob) : reject(new Error(pictureNotCreatedMessage))),
      pictureFormats[format].type,
      jpegQuality,
    );
  });
}

export async function canvasToBytes(canvas: HTMLCanvasElement, format: PictureFormat): Promise<Uint8Array<ArrayBuffer>> {
  return new Uint8Array(await (await canvasToBlob(canvas, format)).arrayBuffer());
}

/** The document's name with the characters file systems refuse made "_". */
export function pictureBaseName(fileName: string): string {
  return (fileName || "Untitled").replace(/[\\/:*?"<>|]/g, "_");
}

/** One page: path.ext; several: path-1.ext, path-2.ext … (a typed picture extension is dropped first). */
export function pictureFileNames(chosen: string, format: PictureFormat, count: number): string[] {
  const base = chosen.replace(/\.(png|jpe?g)$/i, "");
  const extension = pictureFormats[format].extension;
  if (count === 1) return [`${base}.${extension}`];
  return Array.from({ length: count }, (_, i) => `${base}-${i + 1}.${extension}`);
}

function lastComponent(path: string): string {
  return path.slice(Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\")) + 1);
}

/** The names written (full paths on the desktop), or null when the save panel was cancelled. */
export async function exportPicture(settings: PictureExportSettings): Promise<string[] | null> {
  const { pages, fileName } = useDocumentStore.getState();
  const indexes = settings.allPages ? pages.map((_, i) => i) : [activePageIndex()];
  const { extension, type } = pictureFormats[settings.format];
  const base = pictureBaseName(fileName);
  let chosen = `${base}.${extension}`;
  if (isDesktop()) {
    const picked = await save({
      title: "Export As Picture",
      defaultPath: chosen,
      filters: [settings.format === "png" ? { name: "PNG picture", extensions: ["png"] } : { name: "JPEG picture", extensions: ["jpg", "jpeg"] }],
    });
    if (!picked) return null;
    chosen = picked;
  }
  const pictures = await renderPictures(settings, indexes);
  const names = pictureFileNames(chosen, settings.format, pictures.length);
  for (const [i, picture] of pictures.entries()) {
    const bytes = await canvasToBytes(picture, settings.format);
    if (isDesktop()) await writeExportFile(names[i], bytes);
    else downloadBlob(lastComponent(names[i]), bytes, type);
  }
  savePictureExportSettings(settings);
  return names;
}

export async function copyPictureToClipboard(settings: PictureExportSettings): Promise<void> {
  if (typeof ClipboardItem === "undefined" || !navigator.clipboard?.write) throw new Error(clipboardUnsupportedMessage);
  const [picture] = await renderPictures(settings, [activePageIndex()]);
  if (!picture) throw new Error(pictureNotCreatedMessage);
  const blob = await canvasToBlob(picture, "png");
  await navigator.clipboard.write([new ClipboardItem({ "image/png": blob })]);
  savePictureExportSettings(settings);
}
