// Redraws a picture at most 2400 px across: JPEG, or PNG when it has transparent pixels.
import { jpegQuality, keepPictureChars, maxPictureSide } from "./limits";

const treatedPicture = /^data:image\/(png|jpe?g|webp|bmp);/i;

/** The picture loaded and decoded, or null when the browser cannot read it. */
export async function decodePicture(source: string): Promise<HTMLImageElement | null> {
  const image = new Image();
  image.src = source;
  try {
    await image.decode();
  } catch {
    return null;
  }
  return image;
}

async function decode(source: string): Promise<HTMLImageElement | null> {
  const image = await decodePicture(source);
  return image && image.naturalWidth > 0 && image.naturalHeight > 0 ? image : null;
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
