// Finding a query in the frames' plain text, and replacing what was found.
import { isTextFrame } from "../documents/model";
import { findFrame } from "../documents/pages";
import { useDocumentStore, type FrameTextChange } from "../documents/store";
import { foldFindText, isWordChar, type FindOptions } from "./fold";

export interface TextSpan {
  start: number;
  end: number;
}

export interface FindMatch extends TextSpan {
  pageId: string;
  frameId: string;
  text: string;
}

function characterBefore(text: string, position: number): string | undefined {
  if (position <= 0) return undefined;
  const low = text.charCodeAt(position - 1);
  const start = low >= 0xdc00 && low <= 0xdfff && position >= 2 ? position - 2 : position - 1;
  return String.fromCodePoint(text.codePointAt(start)!);
}

function characterAt(text: string, position: number): string | undefined {
  return position < text.length ? String.fromCodePoint(text.codePointAt(position)!) : undefined;
}

export function findInText(text: string, query: string, options: FindOptions): TextSpan[] {
  if (query === "") return [];
  const needle = foldFindText(query, options).text;
  if (needle === "") return [];
  const { text: haystack, map } = foldFindText(text, options);
  const spans: TextSpan[] = [];
  for (let at = haystack.indexOf(needle); at >= 0; ) {
    const start = map[at];
    const end = map[at + needle.length];
    if (options.wholeWord && (isWordChar(characterBefore(text, start)) || isWordChar(characterAt(text, end)))) {
      at = haystack.indexOf(needle, at + 1);
      continue;
    }
    spans.push({ start, end });
    at = haystack.indexOf(needle, at + Math.max(1, needle.length));
  }
  return spans;
}

/** Folds every text frame ahead of the first keystroke; later searches with these options reuse the folds. */
export function prepareSearch(options: FindOptions): void {
  for (const page of useDocumentStore.getState().pages) {
    for (const frame of page.frames) if (isTextFrame(frame)) foldFindText(frame.text ?? "", options);
  }
}

/** Every match in the document's text frames, page by page and frame by frame. */
export function findMatches(query: string, options: FindOptions): FindMatch[] {
  const matches: FindMatch[] = [];
  for (const page of useDocumentStore.getState().pages) {
    for (const frame of page.frames) {
      if (!isTextFrame(frame)) continue;
      const text = frame.text ?? "";
      for (const span of findInText(text, query, options)) {
        matches.push({ pageId: page.id, frameId: frame.id, ...span, text: text.slice(span.start, span.end) });
      }
    }
  }
  return matches;
}

/** Replaces one match, only while the frame's text under it is still what was found. */
export function replaceMatch(match: FindMatch, replacement: string): boolean {
  const store = useDocumentStore.getState();
  const frame = findFrame(store.pages, match.pageId, match.frameId);
  const text = frame?.text ?? "";
  if (!frame || !isTextFrame(frame) || text.slice(match.start, match.end) !== match.text) return false;
  store.setFrameContent(match.pageId, match.frameId, text.slice(0, match.start) + replacement + text.slice(match.end), "replace");
  return true;
}

/** Replaces every match of the document as one undo step; the number replaced. */
export function replaceAllMatches(query: string, replacement: string, options: FindOptions): number {
  if (query === "") return 0;
  const changes: FrameTextChange[] = [];
  let count = 0;
  for (const page of useDocumentStore.getState().pages) {
    for (const frame of page.frames) {
      if (!isTextFrame(frame)) continue;
      let text = frame.text ?? "";
      const spans = findInText(text, query, options);
      if (spans.length === 0) continue;
      for (const { start, end } of spans.reverse()) text = text.slice(0, start) + replacement + text.slice(end);
      changes.push({ pageId: page.id, frameId: frame.id, text });
      count += spans.length;
    }
  }
  if (changes.length > 0) useDocumentStore.getState().setFramesContent(changes);
  return count;
}
