// Finding a query in the frames' plain text, and replacing what was found.
import { isTextFrame } from "../documents/model";
import { findFrame } from "../documents/pages";
import { useDocumentStore, type FrameTextChange } from "../documents/store";
import { foldFindText, isWholeWord, type FindOptions } from "./fold";
import { eachOccurrence, searchDocument, type FindMatch, type TextSpan } from "./searchIndex";

export function findInText(text: string, query: string, options: FindOptions): TextSpan[] {
  if (query === "") return [];
  const needle = foldFindText(query, options).text;
  if (needle === "") return [];
  const { text: haystack, map } = foldFindText(text, options);
  const spans: TextSpan[] = [];
  eachOccurrence(haystack, needle, (at) => {
    const start = map[at];
    const end = map[at + needle.length];
    if (options.wholeWord && !isWholeWord(text, start, end)) return false;
    spans.push({ start, end });
    return true;
  });
  return spans;
}

/** Every match in the document's text frames, page by page and frame by frame. */
export function findMatches(query: string, options: FindOptions): FindMatch[] {
  return searchDocument(query, options).toArray();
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
  const matches = findMatches(query, options);
  const changes: FrameTextChange[] = [];
  // Matches come frame by frame; each frame's are replaced from its end, so earlier spans stay put.
  for (let last = matches.length - 1; last >= 0; ) {
    const { pageId, frameId } = matches[last];
    let text = findFrame(useDocumentStore.getState().pages, pageId, frameId)?.text ?? "";
    for (; last >= 0 && matches[last].frameId === frameId; last--) {
      const { start, end } = matches[last];
      text = text.slice(0, start) + replacement + text.slice(end);
    }
    changes.push({ pageId, frameId, text });
  }
  if (changes.length > 0) useDocumentStore.getState().setFramesContent(changes.reverse());
  return matches.length;
}
