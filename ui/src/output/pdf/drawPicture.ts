// Picture frames: PNG, JPEG and WebP go in as they are; pictures the PDF library cannot take
// (GIF, SVG, BMP, or a file it refuses) are drawn onto a canvas and embedded as PNG.
import type { jsPDF } from "jspdf";
import type { Frame } from "../../documents/model";
import { ptPerPx } from "./units";

const nativeFormats: Record<string, string> = { png: "PNG", jpeg: "JPEG", jpg: "JPEG", webp: "WEBP" };

/** A picture that could not be put into the PDF at all. */
export class PictureDrawError extends Error {
  constructor(frame: Pick<Frame, "id">, reason: string) {
    super(`The picture of frame “${frame.id}” could not be drawn: ${reason}`);
    this.name = "PictureDrawError";
  }
}

export async function drawPicturePdf(pdf: jsPDF, frame: Frame): Promise<void> {
  const type = /^data:image\/([a-z0-9.+-]+);base64,/i.exec(frame.src ?? "")?.[1].toLowerCase();
  if (!type) return;
  const box = [frame.x, frame.y, frame.width, frame.height].map((v) => v * ptPerPx) as [number, number, number, number];
  const format = nativeFormats[type];
  if (format) {
    try {
      pdf.addImage(frame.src!, format, ...box);
      return;
    } catch {
      // The library refused this file; the canvas below can still decode it.
    }
  }
  let png: string;
  try {
    png = await pictureAsPng(frame.src!, frame.width, frame.height);
  } catch (error) {
    throw new PictureDrawError(frame, error instanceof Error ? error.message : String(error));
  }
  pdf.addImage(png, "PNG", ...box);
}

/** Decodes a picture in the page and paints it at its own size, or twice the frame's for drawings without one. */
export async function pictureAsPng(src: string, frameWidth: number, frameHeight: number): Promise<string> {
  const image = new Image();
  image.src = src;
  await image.decode();
  const sized = image.naturalWidth > 0 && image.naturalHeight > 0 && !src.startsWith("data:image/svg");
  const width = sized ? image.naturalWidth : Math.max(1, Math.round(frameWidth * 2));
  const height = sized ? image.naturalHeight : Math.max(1, Math.round(frameHeight * 2));
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext("2d");
  if (!context) throw new Error("no canvas to draw on");
  context.drawImage(image, 0, 0, width, height);
  return canvas.toDataURL("image/png");
}
