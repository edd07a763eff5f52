// Stretching a paragraph's lines by setting whole words in the font's kashida-words companion,
// words with the most joins first, from the line's ends inwards.
import { getKashidaWordsFont } from "../../fonts/loading";
import { kashidaCandidates, outsideIn } from "./candidates";
import { familyList, unquote } from "./fontProbe";
import { centreOf, firstRect, geometry, isStretched, lineTarget, textNodesOf } from "./lineGeometry";
import { kashidaSpanAttribute, unwrapSpan, type RestoreRecord } from "./record";

const wordPattern = /[\u0600-\u06FF\u0750-\u077F\u200C\u200D]+/g;

/**
 * Wraps a word in a kashida span, splitting its text node at the word's ends, and moves the
 * other words of that node to the piece they now live in.
 */
function wrapWord(word: Word, words: readonly Word[], fontFamily: string): HTMLElement {
  const { node, start, end } = word;
  const piece = start > 0 ? node.splitText(start) : node;
  const after = end - start < piece.data.length ? piece.splitText(end - start) : null;
  for (const other of words) {
    if (other === word || other.node !== node || other.start < end || !after) continue;
    other.node = after;
    other.start -= end;
    other.end -= end;
  }
  word.node = piece;
  word.start = 0;
  word.end = end - start;
  const span = document.createElement("span");
  span.setAttribute(kashidaSpanAttribute, "");
  span.style.fontFamily = fontFamily;
  piece.replaceWith(span);
  span.appendChild(piece);
  return span;
}

interface Word {
  node: Text;
  start: number;
  end: number;
  candidates: number;
  rect: DOMRect;
}

function wordRect(word: { node: Text; start: number; end: number }): DOMRect | null {
  const range = document.createRange();
  range.setStart(word.node, word.start);
  range.setEnd(word.node, word.end);
  const rect = firstRect(range);
  return rect && rect.width > 0 ? rect : null;
}

/** Stretches a paragraph by setting whole words in the font's kashida-words companion. */
export function stretchWithWords(block: HTMLElement, record: RestoreRecord): void {
  const families = familyList(block);
  if (families.length === 0) return;
  const wordsFont = getKashidaWordsFont(unquote(families[0]));
  if (!wordsFont) return;
  const fontSet = document.fonts;
  if (!fontSet || typeof fontSet.check !== "function" || !fontSet.check(`20px "${wordsFont.cssFamily}"`, "بہت")) return;
  const rest = families.slice(1);
  const spanFamily = `"${wordsFont.cssFamily}", ${rest.length > 0 ? rest.join(", ") : "serif"}`;

  const words: Word[] = [];
  const insideSpan = (node: Text) => !!node.parentElement?.closest(`[${kashidaSpanAttribute}]`);
  for (const node of textNodesOf(block, insideSpan)) {
    for (const match of node.data.matchAll(wordPattern)) {
      const start = match.index ?? 0;
      const word = { node, start, end: start + match[0].length };
      const rect = wordRect(word);
      if (rect) words.push({ ...word, candidates: kashidaCandidates(match[0]).length, rect });
    }
  }
  if (words.length === 0) return;
  const tolerance = Math.max(...words.map((w) => w.rect.height)) / 2;
  const lines: { centre: number; words: Word[] }[] = [];
  for (const word of words) {
    const centre = centreOf(word.rect);
    const line = lines.find((l) => Math.abs(l.centre - centre) <= word.rect.height / 2);
    if (line) line.words.push(word);
    else lines.push({ centre, words: [word] });
  }
  lines.sort((a, b) => a.centre - b.centre);

  const geo = geometry(block);
  const lineWidth = (centre: number) => {
    const range = document.createRange();
    range.selectNodeContents(block);
    let left = Infinity;
    let right = -Infinity;
    for (const rect of Array.from(range.getClientRects())) {
      if (rect.width <= 0 || Math.abs(centreOf(rect) - centre) > tolerance) continue;
      left = Math.min(left, rect.left);
      right = Math.max(right, rect.right);
    }
    return right > left ? right - left : 0;
  };

  lines.forEach((line, li) => {
    if (!isStretched(geo, li, lines.length)) return;
    const target = lineTarget(geo, li);
    let width = lineWidth(line.centre);
    if (target - width < 2 * geo.zoom) return;
    const ends = [line.words[0], line.words[line.words.length - 1]];
    const order = outsideIn(line.words)
      .filter((w) => w.candidates > 0)
      .sort((a, b) => b.candidates - a.candidates);
    for (const word of order) {
      if (target - width <= 0.5 * geo.zoom) break;
      const span = wrapWord(word, words, spanFamily);
      const next = lineWidth(line.centre);
      const endsHold = ends.every((end) => {
        const rect = wordRect(end);
        return !!rect && Math.abs(centreOf(rect) - line.centre) <= tolerance;
      });
      if (!endsHold || next > target + 0.5 * geo.zoom || next <= width + 0.01) {
        unwrapSpan(span);
        continue;
      }
      record.spans.push(span);
      width = next;
    }
  });
}
