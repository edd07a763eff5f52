// The 25 shapes laid out in a grid of five by five inside an A4 page's margins: the layout that
// the golden screenshot shows, used by the Web edition's test and (as JSON) the desktop's.
import { shapeCatalogue } from "../../src/shapes/catalogue";

export interface GridPlace {
  label: string;
  x: number;
  y: number;
  width: number;
  height: number;
}

export const shapeGridArea = { x: 47, y: 140, width: 700, height: 650 };

export const shapeGrid: readonly GridPlace[] = shapeCatalogue.map((entry, index) => {
  const column = index % 5;
  const row = Math.floor(index / 5);
  const [width, height] = entry.kind === "dot" ? [40, 40] : [120, 90];
  return {
    label: entry.label,
    x: shapeGridArea.x + 140 * column + (140 - width) / 2,
    y: shapeGridArea.y + 20 + 130 * row + (90 - height) / 2,
    width,
    height,
  };
});
