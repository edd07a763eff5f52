// The program's own GIF writer: one 256-colour image per file, a fixed palette chosen from a
// histogram of 15-bit colour buckets, standard variable-length LZW.
import { ByteWriter } from "./byteWriter";

const bucketCount = 1 << 15;
const paletteSize = 256;
const white = 0xffffff;
const black = 0x000000;

export interface QuantizedPixels {
  /** Colours as 0xRRGGBB, at most 256, white and black first. */
  palette: number[];
  /** One palette index per pixel. */
  indices: Uint8Array;
}

function weightedDistance(a: number, r: number, g: number, b: number): number {
  const dr = ((a >> 16) & 0xff) - r;
  const dg = ((a >> 8) & 0xff) - g;
  const db = (a & 0xff) - b;
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

function nearestEntry(palette: readonly number[], key: number): number {
  const r = ((key >> 10) & 31) * 8 + 4;
  const g = ((key >> 5) & 31) * 8 + 4;
  const b = (key & 31) * 8 + 4;
  let best = 0;
  let bestDistance = Infinity;
  for (let i = 0; i < palette.length; i++) {
    const distance = weightedDistance(palette[i], r, g, b);
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
      if (distance === 0) break;
    }
  }
  return best;
}

/** Pixels composited over white, bucketed, and mapped to the most frequent bucket colours. */
export function quantizeColors(rgba: ArrayLike<number>): QuantizedPixels {
  const pixelCount = Math.floor(rgba.length / 4);
  const counts = new Uint32Array(bucketCount);
  const sumR = new Float64Array(bucketCount);
  const sumG = new Float64Array(bucketCount);
  const sumB = new Float64Array(bucketCount);
  const keys = new Uint16Array(pixelCount);
  for (let p = 0, o = 0; p < pixelCount; p++, o += 4) {
    const a = rgba[o + 3] / 255;
    const r = rgba[o] * a + 255 * (1 - a);
    const g = rgba[o + 1] * a + 255 * (1 - a);
    const b = rgba[o + 2] * a + 255 * (1 - a);
    const key = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
    keys[p] = key;
    counts[key]++;
    sumR[key] += r;
    sumG[key] += g;
    sumB[key] += b;
  }

  const occurring: number[] = [];
  for (let key = 0; key < bucketCount; key++) if (counts[key]) occurring.push(key);
  // Array sort is stable: equal counts keep ascending key order.
  occurring.sort((x, y) => counts[y] - counts[x]);

  const palette = [white, black];
  for (const key of occurring) {
    if (palette.length >= paletteSize) break;
    const n = counts[key];
    const mean = (Math.round(sumR[key] / n) << 16) | (Math.round(sumG[key] / n) << 8) | Math.round(sumB[key] / n);
    if (mean !== white && mean !== black) palette.push(mean);
  }

  const entryOfBucket = new Uint8Array(bucketCount);
  for (const key of occurring) entryOfBucket[key] = nearestEntry(palette, key);
  const indices = new Uint8Array(pixelCount);
  for (let p = 0; p < pixelCount; p++) indices[p] = entryOfBucket[keys[p]];
  return { palette, indices };
}

/** Codes packed least-significant bit first into data sub-blocks of at most 255 bytes. */
class CodePacker {
  private bits = 0;
  private bitCount = 0;
  private block: number[] = [];

  constructor(private readonly writer: ByteWriter) {}

  code(value: number, width: number): void {
    this.bits |= value << this.bitCount;
    this.bitCount += width;
    while (this.bitCount >= 8) {
      this.push(this.bits & 0xff);
      this.bits >>>= 8;
      this.bitCount -= 8;
    }
  }

  private push(value: number): void {
    this.block.push(value);
    if (this.block.length === 255) this.flushBlock();
  }

  private flushBlock(): void {
    if (!this.block.length) return;
    this.writer.byte(this.block.length);
    for (const value of this.block) this.writer.byte(value);
    this.block = [];
  }

  /** The last partial byte, the last sub-block and the zero-length block that ends the data. */
  finish(): void {
    if (this.bitCount > 0) this.push(this.bits & 0xff);
    this.bits = 0;
    this.bitCount = 0;
    this.flushBlock();
    this.writer.byte(0);
  }
}

const maxCodes = 4096;

/** The image data: the minimum code size byte, then the LZW stream in sub-blocks. */
export function writeLzw(writer: ByteWriter, indices: ArrayLike<number>, minCodeSize = 8): void {
  writer.byte(minCodeSize);
  const clear = 1 << minCodeSize;
  const end = clear + 1;
  const firstFree = clear + 2;
  const packer = new CodePacker(writer);
  let width = minCodeSize + 1;
  let next = firstFree;
  let table = new Map<number, number>();

  packer.code(clear, width);
  if (!indices.length) {
    packer.code(end, width);
    packer.finish();
    return;
  }
  let prefix = indices[0];
  for (let i = 1; i < indices.length; i++) {
    const index = indices[i];
    const key = prefix * 256 + index;
    const known = table.get(key);
    if (known !== undefined) {
      prefix = known;
      continue;
    }
    packer.code(prefix, width);
    if (next < maxCodes) {
      table.set(key, next++);
      if (next > 1 << width && width < 12) width++;
    } else {
      packer.code(clear, width);
      table = new Map();
      width = minCodeSize + 1;
      next = firstFree;
    }
    prefix = index;
  }
  packer.code(prefix, width);
  packer.code(end, width);
  packer.finish();
}

/** A GIF89a file of one image with a global 256-colour table and no extensions. */
export function encodeGif(width: number, height: number, rgba: ArrayLike<number>): Uint8Array<ArrayBuffer> {
  const { palette, indices } = quantizeColors(rgba);
  const writer = new ByteWriter();
  writer.str("GIF89a");
  writer.u16(width);
  writer.u16(height);
  writer.byte(0xf7);
  writer.byte(0);
  writer.byte(0);
  for (let i = 0; i < paletteSize; i++) {
    const colour = i < palette.length ? palette[i] : white;
    writer.byte(colour >> 16);
    writer.byte(colour >> 8);
    writer.byte(colour);
  }
  writer.byte(0x2c);
  writer.u16(0);
  writer.u16(0);
  writer.u16(width);
  writer.u16(height);
  writer.byte(0);
  writeLzw(writer, indices, 8);
  writer.byte(0x3b);
  return writer.bytes();
}

/** The canvas as a GIF; yields to the event loop once first so a message can be painted. */
export async function canvasToGif(canvas: HTMLCanvasElement): Promise<Uint8Array<ArrayBuffer>> {
  const context = canvas.getContext("2d");
  if (!context) throw new Error("Canvas unavailable");
  const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
  await new Promise((resolve) => setTimeout(resolve, 0));
  return encodeGif(canvas.width, canvas.height, pixels);
}
