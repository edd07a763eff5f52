import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { ByteWriter } from "./byteWriter";
import { encodeGif, quantizeColors, writeLzw } from "./gifWriter";

function pixels(...colours: [number, number, number, number][]): Uint8Array {
  return new Uint8Array(colours.flat());
}

/**
 * A plain GIF LZW decoder in the usual reader's convention (the code width grows once the
 * next free code reaches 2^width), to read back what the writer made.
 */
function decodeLzw(data: Uint8Array): { indices: number[]; codes: { code: number; width: number }[] } {
  const minCodeSize = data[0];
  const stream: number[] = [];
  let at = 1;
  for (;;) {
    const length = data[at++];
    if (length === 0) break;
    expect(length).toBeLessThanOrEqual(255);
    for (let i = 0; i < length; i++) stream.push(data[at++]);
  }
  expect(at).toBe(data.length);
  const clear = 1 << minCodeSize;
  const end = clear + 1;
  let width = minCodeSize + 1;
  let dictionary: number[][] = [];
  const reset = () => {
    dictionary = Array.from({ length: clear + 2 }, (_, i) => [i]);
    width = minCodeSize + 1;
  };
  reset();
  const indices: number[] = [];
  const codes: { code: number; width: number }[] = [];
  let bitPosition = 0;
  let previous: number[] | null = null;
  for (;;) {
    let code = 0;
    for (let bit = 0; bit < width; bit++, bitPosition++) {
      code |= ((stream[bitPosition >> 3] >> (bitPosition & 7)) & 1) << bit;
    }
    codes.push({ code, width });
    if (code === clear) {
      reset();
      previous = null;
      continue;
    }
    if (code === end) break;
    let entry: number[];
    if (code < dictionary.length) entry = dictionary[code];
    else if (code === dictionary.length && previous) entry = [...previous, previous[0]];
    else throw new Error(`code ${code} out of order`);
    indices.push(...entry);
    if (previous && dictionary.length < 4096) {
      dictionary.push([...previous, entry[0]]);
      if (dictionary.length === 1 << width && width < 12) width++;
    }
    previous = entry;
  }
  return { indices, codes };
}

describe("quantizeColors", () => {
  it("gives an all-white page white, black and white filler, every pixel index 0", () => {
    const { palette, indices } = quantizeColors(new Uint8Array(4 * 50).fill(255));
    expect(palette).toEqual([0xffffff, 0x000000]);
    expect(Array.from(indices)).toEqual(new Array(50).fill(0));
    const gif = encodeGif(10, 5, new Uint8Array(4 * 50).fill(255));
    const table = gif.subarray(13, 13 + 768);
    expect(Array.from(table.subarray(0, 6))).toEqual([255, 255, 255, 0, 0, 0]);
    expect(table.subarray(6).every((value) => value === 255)).toBe(true);
  });

  it("composites over white before bucketing, and maps each bucket to its nearest entry", () => {
    const { palette, indices } = quantizeColors(
      pixels([255, 0, 0, 128], [255, 0, 0, 128], [0, 0, 0, 0], [0, 0, 0, 255], [250, 251, 252, 255]),
    );
    // 255·128/255 + 255·127/255 = 255; 0 + 255·127/255 = 127.
    // Transparent black reads as white and shares the top bucket with the near-white pixel:
    // their mean (252.5, 253, 253.5) rounds to (253, 253, 254).
    expect(palette).toEqual([0xffffff, 0x000000, 0xff7f7f, 0xfdfdfe]);
    // That bucket's centre (252, 252, 252) is nearer its mean than white, so both its pixels
    // take the mean, not white.
    expect(Array.from(indices)).toEqual([2, 2, 3, 1, 3]);
  });

  it("keeps the 254 most frequent bucket colours, ties in key order, and maps the rest", () => {
    const colours: [number, number, number, number][] = [];
    // 300 distinct greys-and-blues in separate buckets; colour i appears (300 - i) times.
    for (let i = 0; i < 300; i++) {
      const colour: [number, number, number, number] = [8 * (i % 30) + 4, 8 * Math.floor(i / 30) + 4, 100, 255];
      for (let n = 0; n < 300 - i; n++) colours.push(colour);
    }
    // Two equally frequent ones: the lower key wins the earlier place.
    colours.push([4, 4, 204, 255], [4, 4, 196, 255]);
    const { palette, indices } = quantizeColors(pixels(...colours));
    expect(palette).toHaveLength(256);
    expect(palette[2]).toBe((4 << 16) | (4 << 8) | 100);
    expect(palette[255]).toBe((8 * (253 % 30) + 4) << 16 | (8 * Math.floor(253 / 30) + 4) << 8 | 100);
    // Colour 299 (once) is not in the palette: it maps to the nearest entry that is.
    const last = colours.length - 3;
    expect(palette).not.toContain((8 * (299 % 30) + 4) << 16 | (8 * Math.floor(299 / 30) + 4) << 8 | 100);
    const mapped = palette[indices[last]];
    expect(Math.abs(((mapped >> 16) & 255) - (8 * (299 % 30) + 4))).toBeLessThanOrEqual(16);
  });
});

describe("writeLzw", () => {
  it("writes the clear code first and the end code alone for no pixels", () => {
    const writer = new ByteWriter();
    writeLzw(writer, []);
    const bytes = writer.bytes();
    // Code size 8; one sub-block of 3 bytes holding 256 then 257 at 9 bits; the end block.
    expect(Array.from(bytes)).toEqual([8, 3, 0x00, 0x03, 0x02, 0]);
    expect(decodeLzw(bytes).codes.map((c) => c.code)).toEqual([256, 257]);
  });

  it("round-trips through a standard reader, widening to 12 bits and clearing when the table is full", () => {
    // Pseudo-random indices fill the 4096-code table several times over.
    const indices = new Uint8Array(60000);
    let seed = 7;
    for (let i = 0; i < indices.length; i++) {
      seed = (seed * 1103515245 + 12345) >>> 0;
      indices[i] = (seed >>> 16) % 40;
    }
    const writer = new ByteWriter();
    writeLzw(writer, indices);
    const { indices: decoded, codes } = decodeLzw(writer.bytes());
    expect(decoded).toEqual(Array.from(indices));
    const clears = codes.map((c, i) => ({ ...c, i })).filter((c) => c.code === 256);
    expect(clears.length).toBeGreaterThan(2);
    // The first clear opens the stream; the next ones come at 12 bits and reading goes on at 9.
    expect(clears[1].width).toBe(12);
    expect(codes[clears[1].i + 1].width).toBe(9);
    expect(Math.max(...codes.map((c) => c.width))).toBe(12);
  });
});

describe("encodeGif", () => {
  it("lays out a GIF89a file that gifsicle reads as one 256-colour image with no extensions", () => {
    const width = 97;
    const height = 61;
    const rgba = new Uint8Array(width * height * 4);
    for (let i = 0; i < width * height; i++) rgba.set([(i * 7) % 256, (i * 13) % 256, (i * 3) % 256, 255], i * 4);
    const gif = encodeGif(width, height, rgba);
    expect(new TextDecoder().decode(gif.subarray(0, 6))).toBe("GIF89a");
    expect(Array.from(gif.subarray(6, 13))).toEqual([97, 0, 61, 0, 0xf7, 0, 0]);
    expect(Array.from(gif.subarray(781, 791))).toEqual([0x2c, 0, 0, 0, 0, 97, 0, 61, 0, 0]);
    expect(gif[gif.length - 1]).toBe(0x3b);
    const { indices } = quantizeColors(rgba);
    expect(decodeLzw(gif.subarray(791, gif.length - 1)).indices).toEqual(Array.from(indices));

    const folder = mkdtempSync(join(tmpdir(), "varqel-gif-"));
    try {
      writeFileSync(join(folder, "page.gif"), gif);
      const info = execFileSync("gifsicle", ["--info", join(folder, "page.gif")], { encoding: "utf8" });
      expect(info).toContain("1 image");
      expect(info).toContain("logical screen 97x61");
      expect(info).toContain("global color table [256]");
      expect(info).not.toMatch(/extension|loop|delay|transparent/);
    } finally {
      rmSync(folder, { recursive: true });
    }
  });
});
