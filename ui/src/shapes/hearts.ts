// The four hearts, drawn in the 0 … 100 unit box with absolute M, L, C and Z only, so that
// reading their numbers alternately as x and y maps them onto any box.
import type { ShapeKind } from "../documents/model";

const classicHeart =
  "M 50 100 C 36 88 0 64 0 32 C 0 12 14 0 28 0 C 38 0 46 6 50 16 C 54 6 62 0 72 0 C 86 0 100 12 100 32 C 100 64 64 88 50 100 Z";

/** One open stroke that wobbles a little and stops short of where it began. */
const sketchedHeart =
  "M 53 21 C 47 6 31 1 18 6 C 4 11 0 29 5 45 C 12 64 33 81 50 97 C 67 81 88 63 95 43 C 100 26 94 8 78 5 " +
  "C 66 3 56 9 51 19 C 49 24 47 28 45 31";

/** A smaller heart with an arrow through it: fletching at the top left, the head at the bottom right. */
const arrowHeart =
  "M 50 90 C 39 81 12 62 12 38 C 12 23 23 14 33 14 C 41 14 47 19 50 27 C 53 19 59 14 67 14 " +
  "C 77 14 88 23 88 38 C 88 62 61 81 50 90 Z " +
  "M 14 15 L 86 80 L 84 83 L 12 18 Z " +
  "M 100 96 L 78 92 L 88 80 Z " +
  "M 0 0 L 14 2 L 18 12 L 12 16 L 2 14 Z";

/** Two closed halves with a zigzag crack between them. */
const brokenHeart =
  "M 46 15 C 42 5 34 0 26 0 C 11 0 0 12 0 31 C 0 60 30 84 46 98 L 42 80 L 50 64 L 40 46 L 50 30 Z " +
  "M 54 15 L 56 30 L 46 46 L 56 64 L 48 80 L 54 98 C 70 84 100 60 100 31 C 100 12 89 0 74 0 C 66 0 58 5 54 15 Z";

export const heartDrawings: Partial<Record<ShapeKind, string>> = {
  heart: classicHeart,
  "heart-sketch": sketchedHeart,
  "heart-arrow": arrowHeart,
  "heart-broken": brokenHeart,
};
