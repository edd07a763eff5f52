// Where tatweels may go in a line of Arabic-script text, and in which order they are given.

const tatweel = 0x0640;

function inRanges(c: number, ranges: readonly (readonly [number, number])[]): boolean {
  return ranges.some(([from, to]) => c >= from && c <= to);
}

function codeSet(list: readonly (number | readonly [number, number])[]): Set<number> {
  const set = new Set<number>();
  for (const item of list) {
    if (typeof item === "number") set.add(item);
    else for (let c = item[0]; c <= item[1]; c++) set.add(c);
  }
  return set;
}

const letterRanges = [
  [0x0620, 0x064a],
  [0x066e, 0x06d3],
  [0x06d5, 0x06d5],
  [0x06ee, 0x06ef],
  [0x06fa, 0x06ff],
  [0x0750, 0x077f],
] as const;

const markRanges = [
  [0x064b, 0x065f],
  [0x0670, 0x0670],
  [0x06d6, 0x06dc],
  [0x06df, 0x06e4],
  [0x06e7, 0x06e8],
  [0x06ea, 0x06ed],
] as const;

// Letters that never join to the following letter.
const noKashidaAfter = codeSet([
  [0x0621, 0x0625], 0x0627, 0x0629, [0x062f, 0x0632], 0x0648, [0x0671, 0x0677], [0x0688, 0x0699], 0x06c0,
  [0x06c3, 0x06cb], 0x06cd, 0x06cf, 0x06d2, 0x06d3, 0x06d5, 0x06ee, 0x06ef, [0x0759, 0x075b], 0x076b, 0x076c,
  0x0771, 0x0773, 0x0774, 0x0778, 0x0779,
]);
const noKashidaBefore = codeSet([0x0621, 0x0674]);
const rank6Before = codeSet([0x0633, 0x0634, 0x0635, 0x0636]);
const rank5Final = codeSet([0x06c1, 0x06c2, 0x06c3, 0x0629, 0x0647, 0x062f, 0x0630, 0x0688, 0x0631, 0x0632, 0x0691, 0x0698, 0x0648]);
const rank4Final = codeSet([0x06cc, 0x06d2, 0x0646, 0x06ba, 0x0644, 0x0642, 0x0633, 0x0634, 0x0635, 0x0636, 0x0649]);
const rank2Before = codeSet([
  0x0628, 0x062a, 0x062b, 0x0679, 0x067e, 0x0646, 0x06cc, 0x0626, 0x06a9, 0x06af, 0x0644, 0x0637, 0x0638, 0x0641,
  0x0642, 0x0639, 0x063a, 0x062c, 0x0686, 0x062d, 0x062e, 0x06c1, 0x06be, 0x0645, 0x0640,
]);

export function isKashidaLetter(c: number): boolean {
  return inRanges(c, letterRanges);
}

export function isKashidaMark(c: number): boolean {
  return inRanges(c, markRanges);
}

export interface KashidaCandidate {
  /** Index in the text of the letter after the join; tatweels go just before it. */
  letter: number;
  rank: number;
  word: number;
  /** Tatweels given so far. */
  n: number;
  dead: boolean;
}

export const maxTatweelsPerJoin = 3;

function nextNonMark(codes: readonly number[], from: number): number {
  let i = from;
  while (i < codes.length && isKashidaMark(codes[i])) i++;
  return i;
}

export function kashidaCandidates(text: string): KashidaCandidate[] {
  const codes = Array.from(text, (ch) => ch.charCodeAt(0));
  const found: KashidaCandidate[] = [];
  let word = 0;
  for (let i = 0; i < codes.length; i++) {
    const c = codes[i];
    if (isKashidaMark(c)) continue;
    if (!isKashidaLetter(c)) {
      word++;
      continue;
    }
    const d = nextNonMark(codes, i + 1);
    if (d >= codes.length) break;
    const dc = codes[d];
    if (noKashidaAfter.has(c) || !isKashidaLetter(dc) || noKashidaBefore.has(dc)) continue;
    if (c === tatweel || dc === tatweel || codes[i - 1] === tatweel || codes[d + 1] === tatweel) continue;
    const after = nextNonMark(codes, d + 1);
    const isFinal = after >= codes.length || !isKashidaLetter(codes[after]);
    let rank: number;
    if (rank6Before.has(c)) rank = 6;
    else if (isFinal) rank = rank5Final.has(dc) ? 5 : rank4Final.has(dc) ? 4 : 3;
    else rank = rank2Before.has(c) ? 2 : 1;
    found.push({ letter: d, rank, word, n: 0, dead: false });
  }
  return found;
}

/** First, last, second, second last … */
export function outsideIn<T>(items: readonly T[]): T[] {
  const out: T[] = [];
  for (let lo = 0, hi = items.length - 1; lo <= hi; lo++, hi--) {
    out.push(items[lo]);
    if (hi !== lo) out.push(items[hi]);
  }
  return out;
}

/**
 * Yields the join to receive the next tatweel. The caller counts a kept tatweel in `n`
 * or marks the join dead; each pass gives every word its best join that still has room.
 */
export function* tatweelOrder(candidates: readonly KashidaCandidate[]): Generator<KashidaCandidate> {
  const byWord = new Map<number, KashidaCandidate[]>();
  for (const candidate of candidates) {
    const list = byWord.get(candidate.word) ?? [];
    list.push(candidate);
    byWord.set(candidate.word, list);
  }
  const words = outsideIn([...byWord.values()].map((list) => [...list].sort((a, b) => b.rank - a.rank)));
  words.sort((a, b) => b[0].rank - a[0].rank);
  for (;;) {
    let gave = false;
    for (const word of words) {
      const next = word.find((candidate) => candidate.n < maxTatweelsPerJoin && !candidate.dead);
      if (!next) continue;
      gave = true;
      yield next;
    }
    if (!gave) return;
  }
}
