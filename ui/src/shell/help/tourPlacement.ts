// Where the tour's ring and card stand for a target rectangle in a window of a given size.

export interface Box {
  left: number;
  top: number;
  width: number;
  height: number;
}

export type CardPlacement =
  | { kind: "centre"; width: number }
  | { kind: "at"; width: number; left: number; top: number }
  | { kind: "above"; width: number; left: number; bottom: number };

export const ringMargin = 6;
const cardGap = 18;
const roomBelow = 220;
const windowInset = 12;

export function ringBox(target: Box): Box {
  return {
    left: target.left - ringMargin,
    top: target.top - ringMargin,
    width: target.width + 2 * ringMargin,
    height: target.height + 2 * ringMargin,
  };
}

export function cardPlacement(target: Box | null, windowWidth: number, windowHeight: number): CardPlacement {
  const width = Math.min(380, windowWidth - 24);
  if (!target) return { kind: "centre", width };
  if (target.height > windowHeight / 2) {
    return { kind: "at", width, left: target.left + 40, top: Math.max(80, target.top + 60) };
  }
  const centred = target.left + target.width / 2 - width / 2;
  const left = Math.max(windowInset, Math.min(centred, windowWidth - width - windowInset));
  const bottom = target.top + target.height;
  if (bottom + roomBelow <= windowHeight) return { kind: "at", width, left, top: bottom + cardGap };
  return { kind: "above", width, left, bottom: windowHeight - (target.top - cardGap) };
}
