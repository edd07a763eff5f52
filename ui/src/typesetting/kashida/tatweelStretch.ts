// Stretching a paragraph's lines with tatweels at ranked joins, one at a time while the line
// still has room and its ends stay on one line.
import { kashidaCandidates, tatweelOrder } from "./candidates";
import { familyList, fontDrawsTatweel } from "./fontProbe";
import { centreOf, firstRect, geometry, isStretched, lineTarget, textNodesOf } from "./lineGeometry";
import type { RestoreRecord } from "./record";
import { KashidaTextTracker } from "./tracker";

const zwnj = "\u200C";

interface Item<T> {
  value: T;
  centre: number;
  height: number;
}

/** Groups items into lines by the vertical centre of their first rectangle. */
function groupIntoLines<T>(items: Item<T>[]): T[][] {
  const lines: { centre: number; values: T[] }[] = [];
  for (const item of items) {
    const current = lines[lines.length - 1];
    if (current && Math.abs(item.centre - current.centre) <= item.height / 2) current.values.push(item.value);
    else lines.push({ centre: item.centre, values: [item.value] });
  }
  return lines.map((line) => line.values);
}

interface Char {
  tracker: KashidaTextTracker;
  index: number;
}

function charRect(char: Char): DOMRect | null {
  const at = char.tracker.position(char.index);
  const range = document.createRange();
  range.setStart(char.tracker.node, at);
  range.setEnd(char.tracker.node, at + 1);
  return firstRect(range);
}

function inkWidth(first: Char, last: Char): number {
  const range = document.createRange();
  range.setStart(first.tracker.node, first.tracker.positionBeforeTatweels(first.index));
  range.setEnd(last.tracker.node, last.tracker.position(last.index) + 1);
  let left = Infinity;
  let right = -Infinity;
  for (const rect of Array.from(range.getClientRects())) {
    if (rect.width <= 0) continue;
    left = Math.min(left, rect.left);
    right = Math.max(right, rect.right);
  }
  return right > left ? right - left : 0;
}

function onOneLine(first: Char, last: Char): boolean {
  const a = charRect(first);
  const b = charRect(last);
  return !!a && !!b && Math.abs(centreOf(a) - centreOf(b)) <= a.height / 2;
}

function isSpace(char: Char): boolean {
  return /\s/.test(char.tracker.base[char.index]);
}

/** Stretches a paragraph with tatweels; false when its first stretchable line takes none. */
export function stretchWithTatweels(block: HTMLElement, record: RestoreRecord): boolean {
  if (!fontDrawsTatweel(familyList(block))) return false;
  const chars: Char[] = [];
  for (const node of textNodesOf(block)) {
    let tracker = record.trackers.get(node);
    if (!tracker) {
      tracker = new KashidaTextTracker(node);
      record.trackers.set(node, tracker);
    }
    for (let index = 0; index < tracker.base.length; index++) chars.push({ tracker, index });
  }
  const geo = geometry(block);
  const items: Item<Char>[] = [];
  for (const char of chars) {
    const rect = charRect(char);
    if (rect && (rect.width > 0 || rect.height > 0)) items.push({ value: char, centre: centreOf(rect), height: rect.height });
  }
  const lines = groupIntoLines(items);
  let decided = false;
  for (let li = 0; li < lines.length; li++) {
    if (!isStretched(geo, li, lines.length)) continue;
    const line = lines[li];
    const inked = line.filter((char) => !isSpace(char));
    if (inked.length === 0) continue;
    const first = inked[0];
    const last = inked[inked.length - 1];
    const target = lineTarget(geo, li);
    let width = inkWidth(first, last);
    if (target - width < 2 * geo.zoom) continue;

    let text = "";
    const textToChar: (Char | null)[] = [];
    line.forEach((char, i) => {
      if (i > 0 && line[i - 1].tracker !== char.tracker) {
        text += zwnj;
        textToChar.push(null);
      }
      text += char.tracker.base[char.index];
      textToChar.push(char);
    });
    const candidates = kashidaCandidates(text);
    if (candidates.length === 0) continue;

    let kept = 0;
    for (const candidate of tatweelOrder(candidates)) {
      if (target - width <= 0.5 * geo.zoom) break;
      const at = textToChar[candidate.letter];
      if (!at) {
        candidate.dead = true;
        continue;
      }
      at.tracker.add(at.index, 1);
      const next = inkWidth(first, last);
      if (next > target + 0.5 * geo.zoom || !onOneLine(first, last)) {
        at.tracker.add(at.index, -1);
        break;
      }
      if (next <= width + 0.01) {
        at.tracker.add(at.index, -1);
        candidate.dead = true;
        continue;
      }
      candidate.n++;
      kept++;
      width = next;
    }
    if (!decided) {
      decided = true;
      if (kept === 0) return false;
    }
  }
  return true;
}
