// The page-setup request every page of the document takes at once, and its limits.
import type { PageNumberStyle } from "./model";

export interface PageSetup {
  width: number;
  height: number;
  margin: number;
  numbering: boolean;
  numberStyle: PageNumberStyle;
  start: number;
}

const smallestSide = 300;
const largestSide = 2400;
const smallestMargin = 24;
const leastWritingSpace = 100;

export function isValidPageSetup(setup: PageSetup): boolean {
  const { width, height, margin, start } = setup;
  if (![width, height, margin, start].every(Number.isFinite)) return false;
  const sideFits = (side: number) => side >= smallestSide && side <= largestSide;
  return (
    sideFits(width) &&
    sideFits(height) &&
    margin >= smallestMargin &&
    2 * margin < Math.min(width, height) - leastWritingSpace &&
    Number.isInteger(start) &&
    start >= 1 &&
    start <= 99999
  );
}
