// Units and number writing shared by everything the vector writer puts into a PDF.

/** PDF points per CSS pixel (72 / 96). */
export const ptPerPx = 0.75;

/**
 * A number for a content stream: at most two decimals, no trailing zeros. Written from whole
 * hundredths, as outlines need millions of them.
 */
export function pdfNumber(value: number): string {
  const hundredths = Math.round(value * 100);
  const abs = hundredths < 0 ? -hundredths : hundredths;
  const whole = Math.floor(abs / 100);
  const frac = abs - whole * 100;
  const sign = hundredths < 0 ? "-" : "";
  if (frac === 0) return sign + whole;
  if (frac % 10 === 0) return `${sign}${whole}.${frac / 10}`;
  return `${sign}${whole}.${frac < 10 ? "0" : ""}${frac}`;
}
