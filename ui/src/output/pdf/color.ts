// Colour text of the document model read as red, green and blue for the PDF.

export type Rgb = [number, number, number];

const black: Rgb = [0, 0, 0];

export function parseColor(text: string | null | undefined): Rgb {
  const value = (text ?? "").trim();
  const hex = /^#([0-9a-f]{3}|[0-9a-f]{6})$/i.exec(value);
  if (hex) {
    const digits = hex[1].length === 3 ? hex[1].replace(/./g, "$&$&") : hex[1];
    return [0, 2, 4].map((i) => parseInt(digits.slice(i, i + 2), 16)) as Rgb;
  }
  const rgb = /^rgba?\(([^)]*)\)/i.exec(value);
  if (rgb) {
    const parts = rgb[1].split(",").map((s) => (s.trim() === "" ? NaN : Number(s)));
    if (parts.length >= 3 && parts.every(Number.isFinite)) return [parts[0], parts[1], parts[2]];
  }
  return [...black];
}

/** The colour as PDF operands (0–1 each). */
export function pdfColorOperands(rgb: Rgb): string {
  return rgb.map((c) => String(Math.round((Math.min(255, Math.max(0, c)) / 255) * 1000) / 1000)).join(" ");
}
