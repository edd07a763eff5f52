// The 25 shapes a shape frame can draw, in the order of the Insert ▸ Shape menu, with the size
// and colours a newly inserted one takes.
import type { ShapeKind } from "../documents/model";

export type ShapeGroup = "Basic" | "Lines & arrows" | "Symbols" | "Hearts";

export interface ShapeEntry {
  kind: ShapeKind;
  label: string;
  group: ShapeGroup;
  width: number;
  height: number;
  fill: string;
  /** Outline width in px; 0 draws none. */
  borderWidth: number;
  borderColor?: string;
}

const grey = "#5f5f5f";
const heartRed = "#d9342b";
const lineOutline = { borderWidth: 3, borderColor: "#3c3c3c" };

/** Hearts keep their drawing's proportions when inserted: 150 px high, as wide as the ratio says. */
const heartHeight = 150;
const heartWidth = (ratio: number) => Math.round(heartHeight * ratio);

const basic = (kind: ShapeKind, label: string, width = 220, height = 160, fill = grey): ShapeEntry => ({
  kind, label, group: "Basic", width, height, fill, borderWidth: 0,
});
const line = (kind: ShapeKind, label: string, width = 220, height = 60): ShapeEntry => ({
  kind, label, group: "Lines & arrows", width, height, fill: grey, ...lineOutline,
});
const symbol = (kind: ShapeKind, label: string, width = 220, height = 160): ShapeEntry => ({
  kind, label, group: "Symbols", width, height, fill: grey, borderWidth: 0,
});
const heart = (kind: ShapeKind, label: string, ratio: number, outline = 0): ShapeEntry => ({
  kind, label, group: "Hearts", width: heartWidth(ratio), height: heartHeight, fill: heartRed,
  borderWidth: outline, ...(outline ? { borderColor: heartRed } : {}),
});

export const shapeCatalogue: readonly ShapeEntry[] = [
  basic("rect", "Rectangle"),
  basic("rounded", "Rounded rectangle"),
  basic("ellipse", "Ellipse", 160, 160),
  basic("dot", "Dot (bullet)", 18, 18, "#1a1a1a"),
  basic("triangle", "Triangle"),
  basic("diamond", "Diamond"),
  basic("pentagon", "Pentagon"),
  basic("hexagon", "Hexagon"),
  line("line", "Diagonal line"),
  line("line-horizontal", "Horizontal line"),
  line("line-vertical", "Vertical line", 40, 180),
  line("arrow", "Right arrow"),
  line("arrow-left", "Left arrow"),
  line("arrow-double", "Double arrow"),
  symbol("chevron", "Chevron"),
  symbol("cross", "Cross / plus"),
  symbol("callout", "Speech callout"),
  symbol("callout-oval", "Oval speech callout"),
  symbol("star", "Five-point star", 160, 160),
  symbol("star-eight", "Eight-point star", 160, 160),
  symbol("crescent", "Crescent", 140, 140),
  heart("heart", "Heart", 1.128),
  heart("heart-sketch", "Hand-drawn heart", 1.041, 4),
  heart("heart-arrow", "Heart with arrow", 1.103),
  heart("heart-broken", "Broken heart", 1.184),
];

export const shapeGroups: readonly ShapeGroup[] = ["Basic", "Lines & arrows", "Symbols", "Hearts"];

export function findShape(kind: string): ShapeEntry | undefined {
  return shapeCatalogue.find((entry) => entry.kind === kind);
}

/** Shapes drawn by their outline alone: lines, arrows and the hand-drawn heart. */
export function isStrokeShape(kind: string): boolean {
  return kind === "line" || kind.startsWith("line-") || kind === "arrow" || kind.startsWith("arrow-") || kind === "heart-sketch";
}
