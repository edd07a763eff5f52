// Finding the words of the frame editors that no word list knows, as live ranges.
import { blockTags } from "../editor/blocks";
import { editorSelector } from "../editor/selection";
import { isEnglishWordCorrect } from "./englishWords";
import { isUrduWordKnown } from "./urduWords";

export interface SpellMark {
  range: Range;
  word: string;
  lang: "ur" | "en";
}

export const urduWordPattern =
  /[\u0621-\u063A\u0641-\u065F\u0670-\u06D3\u06D5\u06FA-\u06FF\u0610-\u061A\u06D6-\u06ED\u0640\u200C\u200D]+/g;
export const englishWordPattern = /[A-Za-z\u00C0-\u024F]+(?:['\u2019][A-Za-z\u00C0-\u024F]+)*/g;

const separatingTags = new Set([...blockTags, "BR", "TD", "TH", "TR", "TABLE", "HR", "IMG"]);

export function liveFrameEditors(root: ParentNode = document): HTMLElement[] {
  return Array.from(root.querySelectorAll<HTMLElement>(editorSelector));
}

/** Urdu words are checked only in Urdu editors (or those without a language). */
export function checksUrduWords(editor: HTMLElement): boolean {
  const lang = editor.getAttribute("lang") ?? "";
  return lang === "" || lang === "ur";
}

interface Piece {
  node: Text;
  start: number; // offset of the node's first character in the joined text
}

/**
 * The editor's text as one string, with a line feed wherever a block or line break divides
 * it, and the text node behind each part. Words run on across inline elements, so a word
 * stretched by kashida spans is still one word. Buttons and editing chrome are left out.
 */
export function spellText(editor: HTMLElement): { text: string; pieces: Piece[] } {
  const walker = document.createTreeWalker(editor, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT, {
    acceptNode: (node) =>
      node.nodeType === Node.ELEMENT_NODE &&
      ((node as Element).tagName === "BUTTON" || (node as Element).classList.contains("varqel-chrome"))
        ? NodeFilter.FILTER_REJECT
        : NodeFilter.FILTER_ACCEPT,
  });
  const parts: string[] = [];
  const pieces: Piece[] = [];
  let length = 0;
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (node.nodeType === Node.TEXT_NODE) {
      const data = (node as Text).data;
      pieces.push({ node: node as Text, start: length });
      parts.push(data);
      length += data.length;
    } else if (separatingTags.has((node as Element).tagName)) {
      parts.push("\n");
      length += 1;
    }
  }
  return { text: parts.join(""), pieces };
}

/** A word in a web or mail address, or touching a digit, is not checked as English. */
export function isLinkOrNumberContext(text: string, start: number, end: number): boolean {
  if (/\d/.test(text.charAt(start - 1)) || /\d/.test(text.charAt(end))) return true;
  let tokenStart = start;
  while (tokenStart > 0 && !/\s/.test(text.charAt(tokenStart - 1))) tokenStart--;
  let tokenEnd = end;
  while (tokenEnd < text.length && !/\s/.test(text.charAt(tokenEnd))) tokenEnd++;
  const token = text.slice(tokenStart, tokenEnd);
  return (
    token.includes("@") ||
    token.includes("://") ||
    /^www\./i.test(token) ||
    /\.(?:com|org|net|pk|edu|gov|io)\b/i.test(token)
  );
}

/** Maps offsets of the joined text back to text-node positions, moving forward only. */
class PositionFinder {
  private index = 0;
  constructor(private readonly pieces: Piece[]) {}

  /** For a start the node where the character begins; for an end the node where the one before ends. */
  at(offset: number, isEnd: boolean): [Text, number] {
    const pieces = this.pieces;
    const inside = (piece: Piece) =>
      isEnd
        ? offset > piece.start && offset <= piece.start + piece.node.data.length
        : offset >= piece.start && offset < piece.start + piece.node.data.length;
    while (this.index < pieces.length - 1 && !inside(pieces[this.index])) this.index++;
    const piece = pieces[this.index];
    return [piece.node, offset - piece.start];
  }
}

/** Marks of one editor's unknown words; with a range, only words wholly inside it. */
export function findMisspellings(editor: HTMLElement, checkUrdu: boolean, within?: Range): SpellMark[] {
  const { text, pieces } = spellText(editor);
  if (pieces.length === 0) return [];
  const found: { start: number; end: number; lang: "ur" | "en" }[] = [];
  if (checkUrdu) {
    for (const match of text.matchAll(urduWordPattern)) {
      if (!isUrduWordKnown(match[0])) found.push({ start: match.index, end: match.index + match[0].length, lang: "ur" });
    }
  }
  for (const match of text.matchAll(englishWordPattern)) {
    const start = match.index;
    const end = start + match[0].length;
    if (!isEnglishWordCorrect(match[0]) && !isLinkOrNumberContext(text, start, end)) found.push({ start, end, lang: "en" });
  }
  found.sort((a, b) => a.start - b.start);

  const starts = new PositionFinder(pieces);
  const ends = new PositionFinder(pieces);
  const marks: SpellMark[] = [];
  for (const word of found) {
    const range = document.createRange();
    range.setStart(...starts.at(word.start, false));
    range.setEnd(...ends.at(word.end, true));
    if (within && !(within.isPointInRange(range.startContainer, range.startOffset) &&
        within.isPointInRange(range.endContainer, range.endOffset))) {
      continue;
    }
    marks.push({ range, word: text.slice(word.start, word.end), lang: word.lang });
  }
  return marks;
}
