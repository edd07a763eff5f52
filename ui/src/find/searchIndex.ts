// Searching the whole document at typing speed: the folded texts of all text frames are kept
// joined in one string, so a keystroke is one scan with indexOf. The index is rebuilt only when
// the document's pages change, and then a frame whose text is unchanged keeps its fold. Matches
// are kept as positions in the folded text; where one lies in the text as written is worked out
// only for the matches that are asked for, from a position map made for the frame at that time.
import { isTextFrame, type Page } from "../documents/model";
import { useDocumentStore } from "../documents/store";
import { foldFindText, foldKey, foldTextOnly, foldTextUncached, isWholeWord, type FindOptions } from "./fold";

export interface TextSpan {
  start: number;
  end: number;
}

export interface FindMatch extends TextSpan {
  pageId: string;
  frameId: string;
  text: string;
}

interface FrameFold {
  text: string;
  folded: string;
  /** For each unit of `folded`, where it came from in `text`; then the length of `text`. Made when first needed. */
  map?: Int32Array;
}

interface IndexedFrame {
  pageId: string;
  frameId: string;
  fold: FrameFold;
  /** Where the frame's folded text begins in the joined string. */
  start: number;
}

interface SearchIndex {
  pages: readonly Page[];
  options: FindOptions;
  key: string;
  frames: IndexedFrame[];
  /** Where each frame begins in `joined`, in frame order. */
  starts: Int32Array;
  joined: string;
}

/** The frame of the index in which a position of the joined string lies. */
function frameAt(index: SearchIndex, position: number): IndexedFrame {
  const { starts } = index;
  let low = 0;
  let high = starts.length - 1;
  while (low < high) {
    const middle = (low + high + 1) >> 1;
    if (starts[middle] <= position) low = middle;
    else high = middle - 1;
  }
  return index.frames[low];
}

// A noncharacter between frames: no match runs from one frame into the next.
const frameSeparator = "\uFFFF";

let latest: SearchIndex | undefined;

// The frames' folds by frame id, for the folding options `foldsKey`: kept from one search to the
// next, so that only a frame whose text has changed is folded again.
let foldsKey = "";
let folds = new Map<string, FrameFold>();

function frameFold(frameId: string, text: string, options: FindOptions): FrameFold {
  const key = foldKey(options);
  if (key !== foldsKey) {
    foldsKey = key;
    folds = new Map();
  }
  const kept = folds.get(frameId);
  if (kept && kept.text === text) return kept;
  const fold = { text, folded: foldTextOnly(text, options) };
  folds.set(frameId, fold);
  return fold;
}

function positionMap(fold: FrameFold, options: FindOptions): Int32Array {
  return (fold.map ??= foldTextUncached(fold.text, options).map);
}

function* textFrames(pages: readonly Page[]) {
  for (const page of pages) for (const frame of page.frames) if (isTextFrame(frame)) yield { page, frame, text: frame.text ?? "" };
}

function buildIndex(pages: readonly Page[], options: FindOptions): SearchIndex {
  const frames: IndexedFrame[] = [];
  const parts: string[] = [];
  let start = 0;
  for (const { page, frame, text } of textFrames(pages)) {
    const fold = frameFold(frame.id, text, options);
    frames.push({ pageId: page.id, frameId: frame.id, fold, start });
    parts.push(fold.folded);
    start += fold.folded.length + frameSeparator.length;
  }
  // Folds of frames that are gone are let go.
  if (folds.size > frames.length) folds = new Map(frames.map(({ frameId, fold }) => [frameId, fold]));
  return { pages, options, key: foldKey(options), frames, starts: Int32Array.from(frames, (frame) => frame.start), joined: parts.join(frameSeparator) };
}

/** The index of the document as it stands, folded with these options. */
function currentIndex(options: FindOptions): SearchIndex {
  const pages = useDocumentStore.getState().pages;
  if (latest?.pages !== pages || latest.key !== foldKey(options)) latest = buildIndex(pages, options);
  return latest;
}

let preparing: ReturnType<typeof setTimeout> | undefined;
const preparingSliceMs = 6;

/**
 * Folds the document's text frames ahead of the next keystroke, `delayMs` from now, a few at a
 * time between other work: a key typed meanwhile waits for one slice at most, and folds only
 * what is left.
 */
export function prepareSearch(options: FindOptions, delayMs = 0): void {
  if (preparing !== undefined) clearTimeout(preparing);
  const pending = textFrames(useDocumentStore.getState().pages);
  const step = () => {
    const until = performance.now() + preparingSliceMs;
    for (let next = pending.next(); !next.done; next = pending.next()) {
      frameFold(next.value.frame.id, next.value.text, options);
      if (performance.now() >= until) {
        preparing = setTimeout(step, 0);
        return;
      }
    }
    preparing = undefined;
    currentIndex(options);
  };
  preparing = setTimeout(step, delayMs);
}

/** Lets go of the folded document once nobody searches it. */
export function forgetSearch(): void {
  if (preparing !== undefined) clearTimeout(preparing);
  preparing = undefined;
  latest = undefined;
  folds = new Map();
}

// A search keeps where every 64th match begins, not every match: a one-letter query over a book
// finds tens of thousands, and storing each would cost more than finding it. The others are
// found again from the nearest kept one when asked for.
const keptEvery = 64;

/** The matches of one search, in document order; each is placed in its frame's text when asked for. */
export class FoundMatches {
  // The match asked for last and where it begins, so that stepping through them finds each once.
  private lastAsked = -1;
  private lastPosition = -1;

  constructor(
    private readonly index?: SearchIndex,
    private readonly needle = "",
    /** Whether a place of the needle in the joined string is a match; none given, every place is. */
    private readonly accepts?: (at: number) => boolean,
    readonly length = 0,
    /** Where matches 0, 64, 128 … begin in the index's joined string. */
    private readonly kept: readonly number[] = [],
  ) {}

  /** Where the first match at or after `from` begins in the joined string. */
  private nextFrom(from: number): number {
    const { joined } = this.index!;
    let at = joined.indexOf(this.needle, from);
    if (this.accepts) while (at >= 0 && !this.accepts(at)) at = joined.indexOf(this.needle, at + 1);
    return at;
  }

  private position(which: number): number {
    const kept = which - (which % keptEvery);
    let from = kept;
    let at = this.kept[kept / keptEvery];
    if (this.lastAsked >= kept && this.lastAsked <= which) {
      from = this.lastAsked;
      at = this.lastPosition;
    }
    for (; from < which; from++) at = this.nextFrom(at + this.needle.length);
    this.lastAsked = which;
    this.lastPosition = at;
    return at;
  }

  at(which: number): FindMatch | undefined {
    if (!this.index || which < 0 || which >= this.length) return undefined;
    const position = this.position(which);
    const frame = frameAt(this.index, position);
    const local = position - frame.start;
    const map = positionMap(frame.fold, this.index.options);
    const start = map[local];
    const end = map[local + this.needle.length];
    return { pageId: frame.pageId, frameId: frame.frameId, start, end, text: frame.fold.text.slice(start, end) };
  }

  toArray(): FindMatch[] {
    return Array.from({ length: this.length }, (_, which) => this.at(which)!);
  }
}

export const noMatches = new FoundMatches();

/**
 * Calls `take` with each place of `needle` in `haystack`, left to right; after a place it takes,
 * the search goes on past it (matches never overlap), after one it refuses, one unit further.
 */
export function eachOccurrence(haystack: string, needle: string, take: (at: number) => boolean): void {
  for (let at = haystack.indexOf(needle); at >= 0; ) at = haystack.indexOf(needle, at + (take(at) ? needle.length : 1));
}

/** Every match of `query` in the document's text frames, page by page and frame by frame. */
export function searchDocument(query: string, options: FindOptions): FoundMatches {
  if (query === "") return noMatches;
  const needle = foldFindText(query, options).text;
  if (needle === "") return noMatches;
  const index = currentIndex(options);
  const kept: number[] = [];
  let count = 0;
  // A needle without the separator cannot run from one frame into the next, and with Whole
  // word off every place found is a match: the common case is one plain scan.
  if (!options.wholeWord && !needle.includes(frameSeparator)) {
    const { joined } = index;
    for (let at = joined.indexOf(needle); at >= 0; at = joined.indexOf(needle, at + needle.length)) {
      if (count % keptEvery === 0) kept.push(at);
      count++;
    }
    return new FoundMatches(index, needle, undefined, count, kept);
  }
  const accepts = (at: number) => {
    const frame = frameAt(index, at);
    const local = at - frame.start;
    if (local + needle.length > frame.fold.folded.length) return false;
    const map = positionMap(frame.fold, options);
    return !options.wholeWord || isWholeWord(frame.fold.text, map[local], map[local + needle.length]);
  };
  eachOccurrence(index.joined, needle, (at) => {
    if (!accepts(at)) return false;
    if (count % keptEvery === 0) kept.push(at);
    count++;
    return true;
  });
  return new FoundMatches(index, needle, accepts, count, kept);
}
