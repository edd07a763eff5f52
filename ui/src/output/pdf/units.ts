// Units and number writing shared by everything the vector writer puts into a PDF.

/** PDF points per CSS pixel (72 / 96). */
export const ptPerPx = 0.75;

/** A number for a content stream: at most two decimals, no trailing zeros. */
export function pdfNumber(value: number): string {
  const rounded = Math.round(value * 100) / 100;
  return Object.is(rounded, -0) ? "0" : String(rounded);
}
