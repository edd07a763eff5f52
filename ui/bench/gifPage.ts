// Runs inside Chromium: one A4 page at 192 dpi (1588 × 2246 pixels) of anti-aliased Nastaliq
// text with a tinted box, encoded by the program's GIF writer, beside the browser's own PNG
// encoder on the same canvas as the anchor. Goal: the GIF in under a second.
// Usage (in ui/): node bench/runPage.mjs bench/gifPage.ts
import { encodeGif } from "../src/output/gif/gifWriter";
import nastaliqUrl from "../public/fonts/NotoNastaliqUrdu-Regular.ttf?url";

const sentence = "یہ ایک اردو جملہ ہے جو صفحے کی ترتیب کو آزمانے کے لیے لکھا گیا ہے، سال 2024 میں۔";

async function pageCanvas(): Promise<HTMLCanvasElement> {
  const face = new FontFace("BenchNastaliq", `url(${nastaliqUrl})`);
  document.fonts.add(await face.load());
  const canvas = document.createElement("canvas");
  canvas.width = 1588;
  canvas.height = 2246;
  const context = canvas.getContext("2d")!;
  context.fillStyle = "#ffffff";
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.fillStyle = "#fff3d6";
  context.fillRect(120, 1700, 1348, 400);
  context.fillStyle = "#1a1714";
  context.font = "56px BenchNastaliq";
  context.direction = "rtl";
  context.textAlign = "right";
  for (let line = 0; line < 22; line++) context.fillText(sentence, 1508, 160 + line * 95);
  return canvas;
}

function median(values: number[]): number {
  return [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
}

async function timed(work: () => Promise<unknown> | unknown, runs = 5): Promise<number> {
  const times: number[] = [];
  for (let i = 0; i < runs; i++) {
    const start = performance.now();
    await work();
    times.push(performance.now() - start);
  }
  return median(times);
}

export async function run(): Promise<Record<string, number>> {
  const canvas = await pageCanvas();
  const pixels = canvas.getContext("2d")!.getImageData(0, 0, canvas.width, canvas.height).data;
  let gif = new Uint8Array();
  const gifMs = await timed(() => {
    gif = encodeGif(canvas.width, canvas.height, pixels);
  });
  let pngBytes = 0;
  const pngMs = await timed(
    () =>
      new Promise<void>((resolve) =>
        canvas.toBlob((blob) => {
          pngBytes = blob?.size ?? 0;
          resolve();
        }, "image/png"),
      ),
  );
  return {
    "gif encode ms": gifMs,
    "anchor png encode ms": pngMs,
    "gif kB": gif.length / 1024,
    "anchor png kB": pngBytes / 1024,
  };
}
