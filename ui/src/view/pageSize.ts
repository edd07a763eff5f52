// Names of the common paper sizes, in CSS pixels at 96 per inch.

export const pageSizes: readonly { name: string; width: number; height: number }[] = [
  { name: "A3", width: 1123, height: 1587 },
  { name: "A4", width: 794, height: 1123 },
  { name: "A5", width: 559, height: 794 },
  { name: "B5", width: 665, height: 945 },
  { name: "Letter", width: 816, height: 1056 },
  { name: "Legal", width: 816, height: 1344 },
];

const near = (a: number, b: number) => Math.abs(a - b) <= 2;

export function pageSizeName(width: number, height: number): string {
  for (const size of pageSizes) {
    if (near(width, size.width) && near(height, size.height)) return `${size.name} portrait`;
    if (near(width, size.height) && near(height, size.width)) return `${size.name} landscape`;
  }
  return `${Math.round((width * 25.4) / 96)} × ${Math.round((height * 25.4) / 96)} mm`;
}
