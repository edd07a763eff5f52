// The paper a page size is, as the print dialog names it: "A4 portrait (210 × 297 mm)".

/** Named sizes in CSS pixels (96 per inch), portrait, in the order they are tried. */
const paperSizes: readonly [string, number, number][] = [
  ["A3", 1123, 1587],
  ["A4", 794, 1123],
  ["A5", 559, 794],
  ["B5", 665, 945],
  ["Letter", 816, 1056],
  ["Legal", 816, 1344],
];

const tolerance = 2;

function near(a: number, b: number): boolean {
  return Math.abs(a - b) <= tolerance;
}

export function pxToMm(px: number): number {
  return (px * 25.4) / 96;
}

export function paperDescription(width: number, height: number): string {
  const named = paperSizes.find(
    ([, w, h]) => (near(width, w) && near(height, h)) || (near(width, h) && near(height, w)),
  );
  const orientation = width > height ? "landscape" : "portrait";
  const size = `(${Math.round(pxToMm(width))} × ${Math.round(pxToMm(height))} mm)`;
  return `${named ? `${named[0]} ` : ""}${orientation} ${size}`;
}
