// The outline of a shape kind for a box, as SVG path text. The screen, the menus and the PDF and
// SVG writers all draw from it, so a shape looks the same everywhere.
import { heartDrawings } from "./hearts";

type Point = readonly [number, number];

/** The box a shape is drawn in, and how its 0 … 100 unit points land in it. */
interface DrawingBox {
  s: number;
  width: number;
  height: number;
}

const kappa = 0.5522847498;
const roundedCornerRadius = 14;

const round4 = (value: number) => {
  const rounded = Math.round(value * 10000) / 10000;
  return rounded === 0 ? 0 : rounded;
};

function unitX(box: DrawingBox, u: number): number {
  return round4(box.s + (box.width * u) / 100);
}

function unitY(box: DrawingBox, v: number): number {
  return round4(box.s + (box.height * v) / 100);
}

const point = (box: DrawingBox, [u, v]: Point) => `${unitX(box, u)} ${unitY(box, v)}`;

function polyline(box: DrawingBox, points: readonly Point[]): string {
  return points.map((p, index) => `${index === 0 ? "M" : "L"} ${point(box, p)}`).join(" ");
}

function polygon(box: DrawingBox, points: readonly Point[]): string {
  return `${polyline(box, points)} Z`;
}

function rounded(box: DrawingBox): string {
  const r = Math.min(roundedCornerRadius, box.width / 2, box.height / 2);
  const k = r * kappa;
  const left = box.s;
  const top = box.s;
  const right = box.s + box.width;
  const bottom = box.s + box.height;
  const p = (x: number, y: number) => `${round4(x)} ${round4(y)}`;
  return [
    `M ${p(left + r, top)}`,
    `L ${p(right - r, top)}`,
    `C ${p(right - r + k, top)} ${p(right, top + r - k)} ${p(right, top + r)}`,
    `L ${p(right, bottom - r)}`,
    `C ${p(right, bottom - r + k)} ${p(right - r + k, bottom)} ${p(right - r, bottom)}`,
    `L ${p(left + r, bottom)}`,
    `C ${p(left + r - k, bottom)} ${p(left, bottom - r + k)} ${p(left, bottom - r)}`,
    `L ${p(left, top + r)}`,
    `C ${p(left, top + r - k)} ${p(left + r - k, top)} ${p(left + r, top)}`,
    "Z",
  ].join(" ");
}

function ellipse(box: DrawingBox): string {
  const near = 22.3858;
  const far = 77.6142;
  const c = (...points: Point[]) => `C ${points.map((p) => point(box, p)).join(" ")}`;
  return [
    `M ${point(box, [100, 50])}`,
    c([100, far], [far, 100], [50, 100]),
    c([near, 100], [0, far], [0, 50]),
    c([0, near], [near, 0], [50, 0]),
    c([far, 0], [100, near], [100, 50]),
    "Z",
  ].join(" ");
}

const radians = (degrees: number) => (degrees * Math.PI) / 180;

/** A point on a circle or ellipse at an angle measured clockwise on screen from the x axis. */
const onEllipse = (cx: number, cy: number, rx: number, ry: number, angle: number): Point => [
  cx + rx * Math.cos(angle),
  cy + ry * Math.sin(angle),
];

function ovalCallout(box: DrawingBox): string {
  const points: Point[] = [];
  for (let k = 0; k <= 72; k++) points.push(onEllipse(50, 40, 50, 40, radians(135 + (335 * k) / 72)));
  points.push([10, 100]);
  return polygon(box, points);
}

function star(box: DrawingBox, tips: number, innerRadius: number): string {
  const points: Point[] = [];
  for (let k = 0; k < 2 * tips; k++) {
    const radius = k % 2 === 0 ? 49 : innerRadius;
    points.push(onEllipse(50, 50, radius, radius, radians(-90 + (k * 180) / tips)));
  }
  return polygon(box, points);
}

/** The sweep from `from` to `to` (radians) that passes through `through`. */
function sweepThrough(from: number, to: number, through: number): number {
  const turn = 2 * Math.PI;
  const positive = (((to - from) % turn) + turn) % turn;
  const reach = (((through - from) % turn) + turn) % turn;
  return reach < positive ? positive : positive - turn;
}

/** The outer disc less the inner one: the far arc of the outer circle, back along the inner one. */
function crescent(box: DrawingBox): string {
  const [ox, oy, or] = [50, 50, 50];
  const [ix, iy, ir] = [66, 38, 42];
  const dx = ix - ox;
  const dy = iy - oy;
  const d = Math.hypot(dx, dy);
  const along = (or * or - ir * ir + d * d) / (2 * d);
  const across = Math.sqrt(Math.max(0, or * or - along * along));
  const [mx, my] = [ox + (along * dx) / d, oy + (along * dy) / d];
  const first: Point = [mx - (across * dy) / d, my + (across * dx) / d];
  const second: Point = [mx + (across * dy) / d, my - (across * dx) / d];
  const angleOn = (cx: number, cy: number, [x, y]: Point) => Math.atan2(y - cy, x - cx);
  const steps = 64;
  const points: Point[] = [];
  const outerStart = angleOn(ox, oy, first);
  const outerSweep = sweepThrough(outerStart, angleOn(ox, oy, second), Math.atan2(-dy, -dx));
  for (let k = 0; k <= steps; k++) points.push(onEllipse(ox, oy, or, or, outerStart + (outerSweep * k) / steps));
  const innerStart = angleOn(ix, iy, second);
  const innerSweep = sweepThrough(innerStart, angleOn(ix, iy, first), Math.atan2(-dy, -dx));
  for (let k = 1; k < steps; k++) points.push(onEllipse(ix, iy, ir, ir, innerStart + (innerSweep * k) / steps));
  return polygon(box, points);
}

/** A fixed drawing in unit space, its numbers read alternately as x and y. */
function drawing(box: DrawingBox, path: string): string {
  let isX = true;
  return path
    .trim()
    .split(/\s+/)
    .map((token) => {
      if (/^[A-Za-z]$/.test(token)) return token;
      const value = Number(token);
      const mapped = isX ? unitX(box, value) : unitY(box, value);
      isX = !isX;
      return String(mapped);
    })
    .join(" ");
}

const polygons: Record<string, readonly Point[]> = {
  rect: [[0, 0], [100, 0], [100, 100], [0, 100]],
  triangle: [[50, 0], [100, 100], [0, 100]],
  diamond: [[50, 0], [100, 50], [50, 100], [0, 50]],
  pentagon: [[50, 0], [100, 38], [81, 100], [19, 100], [0, 38]],
  hexagon: [[25, 0], [75, 0], [100, 50], [75, 100], [25, 100], [0, 50]],
  chevron: [[0, 0], [60, 0], [100, 50], [60, 100], [0, 100], [40, 50]],
  cross: [[35, 0], [65, 0], [65, 35], [100, 35], [100, 65], [65, 65], [65, 100], [35, 100], [35, 65], [0, 65], [0, 35], [35, 35]],
  callout: [[0, 0], [100, 0], [100, 75], [40, 75], [18, 100], [18, 75], [0, 75]],
};

const rightHead: readonly Point[] = [[72, 18], [100, 50], [72, 82]];
const leftHead: readonly Point[] = [[28, 18], [0, 50], [28, 82]];

const openPaths: Record<string, readonly (readonly Point[])[]> = {
  line: [[[0, 100], [100, 0]]],
  "line-horizontal": [[[0, 50], [100, 50]]],
  "line-vertical": [[[50, 0], [50, 100]]],
  arrow: [[[0, 50], [100, 50]], rightHead],
  "arrow-left": [[[100, 50], [0, 50]], leftHead],
  "arrow-double": [[[0, 50], [100, 50]], rightHead, leftHead],
};

/**
 * The path of `kind` for a width × height box, drawn inside a margin of inset ÷ 2 on every side
 * (callers pass the stroke width, so the outline stays inside the frame). An unknown kind has none.
 */
export function shapePath(kind: string, width: number, height: number, inset = 0): string {
  const s = Math.min(Math.max(0, inset) / 2, Math.min(width, height) / 2);
  const box: DrawingBox = { s, width: Math.max(0, width - 2 * s), height: Math.max(0, height - 2 * s) };
  if (Object.hasOwn(polygons, kind)) return polygon(box, polygons[kind]);
  if (Object.hasOwn(openPaths, kind)) return openPaths[kind].map((points) => polyline(box, points)).join(" ");
  const fixed = Object.hasOwn(heartDrawings, kind) ? heartDrawings[kind as keyof typeof heartDrawings] : undefined;
  if (fixed) return drawing(box, fixed);
  switch (kind) {
    case "rounded":
      return rounded(box);
    case "ellipse":
    case "dot":
      return ellipse(box);
    case "callout-oval":
      return ovalCallout(box);
    case "star":
      return star(box, 5, 21);
    case "star-eight":
      return star(box, 8, 31);
    case "crescent":
      return crescent(box);
    default:
      return "";
  }
}
