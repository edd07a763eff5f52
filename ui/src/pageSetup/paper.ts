// Paper sizes offered by Page Setup (portrait, pixels at 96 per inch) and millimetre conversions.

export interface PaperSize {
  key: string;
  label: string;
  detail: string;
  width: number;
  height: number;
  group: "Paper" | "Social media (pixels)";
}

const paper = (key: string, label: string, detail: string, width: number, height: number): PaperSize => ({
  key, label, detail, width, height, group: "Paper",
});
const post = (key: string, label: string, detail: string, width: number, height: number): PaperSize => ({
  key, label, detail, width, height, group: "Social media (pixels)",
});

export const paperSizes: readonly PaperSize[] = [
  paper("a4", "A4", "210 × 297 mm", 794, 1123),
  paper("a5", "A5", "148 × 210 mm", 559, 794),
  paper("a3", "A3", "297 × 420 mm", 1123, 1587),
  paper("b5", "B5", "176 × 250 mm", 665, 945),
  paper("letter", "Letter", "8.5 × 11 in", 816, 1056),
  paper("legal", "Legal", "8.5 × 14 in", 816, 1344),
  post("square", "Square post", "1080 × 1080 px · Instagram, Facebook, WhatsApp", 1080, 1080),
  post("portrait-post", "Portrait post 4:5", "1080 × 1350 px · Instagram, Facebook", 1080, 1350),
  post("story", "Story / Status 9:16", "1080 × 1920 px · WhatsApp Status, Stories; Landscape = 16:9", 1080, 1920),
];

const closeEnough = 2;

/** The paper a page of this size is cut from, whichever way it is turned; A4 when none is. */
export function matchPaperSize(width: number, height: number): PaperSize {
  const short = Math.min(width, height);
  const long = Math.max(width, height);
  return (
    paperSizes.find((p) => Math.abs(p.width - short) <= closeEnough && Math.abs(p.height - long) <= closeEnough) ??
    paperSizes[0]
  );
}

export const pxToMm = (px: number) => Math.round((px * 25.4) / 96);
export const mmToPx = (mm: number) => (mm * 96) / 25.4;
