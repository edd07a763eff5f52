// Tick marks of the ruler above the pages, for a unit, a page width and a zoom.

export type RulerUnit = "cm" | "in" | "px";

export const rulerUnits: readonly { unit: RulerUnit; name: string }[] = [
  { unit: "cm", name: "Centimetres" },
  { unit: "in", name: "Inches" },
  { unit: "px", name: "Pixels" },
];

const minTickGap = 4;
const minLabelGap = 26;

const majorStep: Record<RulerUnit, number> = { cm: 96 / 2.54, in: 96, px: 50 };
const subdivisionChoices: Record<RulerUnit, readonly number[]> = { cm: [10, 2], in: [8, 4, 2], px: [10, 2] };
const labelEvery = [1, 2, 5, 10, 20];

export interface RulerTick {
  /** Distance from the counting edge, in page pixels. */
  position: number;
  size: 1 | 2 | 3;
  label?: number;
}

export function rulerTicks(unit: RulerUnit, pageWidth: number, zoom: number): RulerTick[] {
  const step = majorStep[unit];
  const subdivisions = subdivisionChoices[unit].find((n) => (step / n) * zoom >= minTickGap) ?? 1;
  const every = labelEvery.find((n) => step * n * zoom >= minLabelGap) ?? 20;
  const count = Math.floor((pageWidth / step) * subdivisions + 0.000001);
  const ticks: RulerTick[] = [];
  for (let k = 0; k <= count; k++) {
    const position = (k / subdivisions) * step;
    if (k % subdivisions === 0) {
      const major = k / subdivisions;
      const tick: RulerTick = { position, size: 3 };
      if (major % every === 0) tick.label = unit === "px" ? major * 50 : major;
      ticks.push(tick);
    } else if (subdivisions % 2 === 0 && k % (subdivisions / 2) === 0) {
      ticks.push({ position, size: 2 });
    } else {
      ticks.push({ position, size: 1 });
    }
  }
  return ticks;
}
