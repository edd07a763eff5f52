// The text of one line of a PDF page from its positioned runs. Some writers draw a line in many
// small runs (a glyph or a piece of a word each, some drawn in a later pass), and a PDF reader
// puts a space inside a run wherever a later glyph goes: the words are put back together from
// where the pieces lie, not from the order they were drawn in.

/** A run of text on a line: `x` its left edge, `w` its width, `str` in reading order. */
export interface LineRun {
  str: string;
  x: number;
  w: number;
  rtl: boolean;
}

type Direction = "rtl" | "ltr" | "neutral";

interface Piece {
  text: string;
  direction: Direction;
  left: number;
  right: number;
  /** How far an edge inside its run may be from where it is estimated (0 at the run's ends). */
  leftSlack: number;
  rightSlack: number;
  run: number;
  /** Place from the left among the line's pieces. */
  order: number;
}

const rtlLetter = /[\u0590-\u065F\u066D-\u06EF\u06FA-\u08FF\uFB1D-\uFDFF\uFE70-\uFEFF]/;
const otherLetter = /\p{L}/u;
const mark = /\p{M}/u;

/** Pieces this far apart, as a share of the line's mean character advance, are words apart: a
 *  Nastaliq space is about 0.3 of it and a Naskh space 0.45; the pieces of one word touch. */
const wordGapShare = 0.2;

function directionOf(text: string): Direction {
  if (rtlLetter.test(text)) return "rtl";
  return otherLetter.test(text) ? "ltr" : "neutral";
}

/** How many character advances a text takes: marks sit on their letters. */
function advances(text: string): number {
  let count = 0;
  for (const ch of text) if (!mark.test(ch)) count++;
  return count;
}

/**
 * Display order from reading order and back (the two are the same reordering, word by word): on
 * a right-to-left line, left-to-right words (with the numbers that follow them) keep their order
 * as groups and everything else is reversed; on a left-to-right line, each stretch from a
 * right-to-left word to the last one after it (numbers between them included) is reversed.
 */
function reorder<T extends { direction: Direction }>(pieces: readonly T[], rtl: boolean): T[] {
  if (rtl) {
    const groups: T[][] = [];
    for (const piece of pieces) {
      const group = groups[groups.length - 1];
      if (group && group[0].direction === "ltr" && piece.direction !== "rtl") group.push(piece);
      else groups.push([piece]);
    }
    return groups.reverse().flat();
  }
  const out: T[] = [];
  for (let i = 0; i < pieces.length; ) {
    let end = i;
    if (pieces[i].direction === "rtl") {
      for (let j = i + 1; j < pieces.length && pieces[j].direction !== "ltr"; j++) {
        if (pieces[j].direction === "rtl") end = j;
      }
    }
    out.push(...pieces.slice(i, end + 1).reverse());
    i = end + 1;
  }
  return out;
}

/** The words of a run, each with the stretch of the run it is estimated to cover (by its share of
 *  the run's characters, a space between words counting as one). */
function runPieces(run: LineRun, index: number): { pieces: Piece[]; advance: number } {
  const words = run.str.split(/\s+/).filter((word) => word !== "");
  const ordered = reorder(
    words.map((text) => ({ text, direction: directionOf(text) })),
    run.rtl,
  );
  const total = ordered.reduce((sum, word) => sum + advances(word.text), 0) + ordered.length - 1;
  const advance = total > 0 ? run.w / total : 0;
  let x = run.x;
  const slack = advance / 2;
  const pieces = ordered.map((word, i) => {
    const left = x;
    x += advances(word.text) * advance;
    const piece = { ...word, left, right: x, leftSlack: i > 0 ? slack : 0, rightSlack: i < ordered.length - 1 ? slack : 0, run: index, order: 0 };
    x += advance;
    return piece;
  });
  return { pieces, advance: total > 0 ? advance : NaN };
}

/**
 * Whether two pieces, neighbours in reading order, are separate words. Within a run the reader
 * has already put a space where the glyphs stood apart; pieces of different runs are apart when
 * the gap between them is wider than `wordGap` and than estimated edges may be off by, or when
 * one lies mostly over the other.
 */
function wordsApart(a: Piece, b: Piece, wordGap: number): boolean {
  if (mark.test(b.text[0])) return false;
  if (a.run === b.run && Math.abs(a.order - b.order) === 1) return true;
  const [left, right] = a.left + a.right <= b.left + b.right ? [a, b] : [b, a];
  const gap = right.left - left.right;
  // Runs drawn over each other for more than half the narrower one are words of their own: the
  // glyphs of one word only touch.
  const narrower = Math.min(a.right - a.left, b.right - b.left);
  if (!left.rightSlack && !right.leftSlack && narrower > 0 && -gap > narrower / 2) return true;
  return gap >= wordGap + left.rightSlack + right.leftSlack;
}

/** The line's text in reading order: pieces that touch are one word, a mark never starts one. */
export function lineText(runs: readonly LineRun[], rtl: boolean): string {
  const pieces: Piece[] = [];
  let width = 0;
  let characters = 0;
  for (const [index, run] of runs.entries()) {
    const found = runPieces(run, index);
    pieces.push(...found.pieces);
    if (Number.isFinite(found.advance)) {
      width += run.w;
      characters += run.w / found.advance;
    }
  }
  const wordGap = characters > 0 ? (width / characters) * wordGapShare : 0;
  const display = pieces.sort((a, b) => a.left + a.right - (b.left + b.right) || a.left - b.left);
  display.forEach((piece, order) => (piece.order = order));
  let text = "";
  let previous: Piece | null = null;
  for (const piece of reorder(display, rtl)) {
    if (previous && wordsApart(previous, piece, wordGap)) text += " ";
    text += piece.text;
    previous = piece;
  }
  return text;
}
