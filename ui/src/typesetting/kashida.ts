// Justified right-to-left paragraphs on the live page are stretched with kashida: tatweels at
// ranked joins, or whole words set in the font's kashida-words companion. The change lives
// only in the DOM and is taken out before editing, storing and after output.
import { getKashidaWordsFont } from "../fonts/loading";
import { useViewStore } from "../view/viewStore";
import { kashidaCandidates, outsideIn, tatweelOrder } from "./kashidaCandidates";
import { KashidaTextTracker, tatweelChar } from "./kashidaTracker";

export const kashidaSpanAttribute = "data-varqel-kashida";

const blockSelector = "div, p, li, h1, h2, h3, h4, h5, h6, blockquote, td, th";
const arabicBlock = /[\u0600-\u06FF]/;
const wordPattern = /[\u0600-\u06FF\u0750-\u077F\u200C\u200D]+/g;
const genericFamilies = new Set(["serif", "sans-serif", "monospace", "cursive", "fantasy", "system-ui"]);
const zwnj = "\u200C";

export type RestoreKashida = () => void;

interface RestoreRecord {
  trackers: Map<Text, KashidaTextTracker>;
  spans: HTMLElement[];
}

const registry = new Map<Element, RestoreKashida>();
const tatweelDrawnCache = new Map<string, boolean>();

export function getFrameEditors(root: ParentNode = document): HTMLElement[] {
  return Array.from(root.querySelectorAll<HTMLElement>(".text-frame-edit"));
}

function justifiedParagraphs(editor: HTMLElement): HTMLElement[] {
  const blocks = Array.from(editor.querySelectorAll<HTMLElement>(blockSelector)).filter(
    (block) => !block.querySelector(blockSelector),
  );
  const candidates = blocks.length > 0 ? blocks : (editor.textContent ?? "").trim() ? [editor] : [];
  return candidates.filter((block) => {
    const style = getComputedStyle(block);
    const justified = style.textAlign === "justify" || style.textAlignLast === "justify";
    return justified && style.direction === "rtl" && arabicBlock.test(block.textContent ?? "");
  });
}

function familyList(block: HTMLElement): string[] {
  return getComputedStyle(block)
    .fontFamily.split(",")
    .map((family) => family.trim())
    .filter(Boolean);
}

function unquote(family: string): string {
  return family.replace(/^["']|["']$/g, "");
}

function fontDrawsTatweel(families: string[]): boolean {
  const own = families.filter((family) => !genericFamilies.has(unquote(family).toLowerCase()));
  if (own.length === 0) return false;
  const key = own.join(", ");
  const cached = tatweelDrawnCache.get(key);
  if (cached !== undefined) return cached;
  const ctx = document.createElement("canvas").getContext("2d");
  if (!ctx) return true;
  const measure = (fallback: string) => {
    ctx.font = `40px ${key}, ${fallback}`;
    return ctx.measureText(tatweelChar.repeat(8)).width;
  };
  const alone = (fallback: string) => {
    ctx.font = `40px ${fallback}`;
    return ctx.measureText(tatweelChar.repeat(8)).width;
  };
  const width = measure("monospace");
  const serifWidth = measure("serif");
  // a system fallback font can draw the tatweel behind both generic families alike, so the
  // widths must also differ from what the generic families draw on their own
  const fallenBack = Math.abs(width - alone("monospace")) < 0.01 && Math.abs(serifWidth - alone("serif")) < 0.01;
  // a zero-width tatweel (Noto Nastaliq Urdu's) can never widen a line
  const draws = width > 0 && Math.abs(width - serifWidth) < 0.01 && !fallenBack;
  if (document.fonts?.status === "loaded") tatweelDrawnCache.set(key, draws);
  return draws;
}

interface ParagraphGeometry {
  zoom: number;
  contentWidth: number;
  indent: number;
  lastLineJustified: boolean;
}

function geometry(block: HTMLElement): ParagraphGeometry {
  const style = getComputedStyle(block);
  const rendered = block.getBoundingClientRect().width;
  const zoom = block.offsetWidth ? rendered / block.offsetWidth : 1;
  const padding = (parseFloat(style.paddingLeft) || 0) + (parseFloat(style.paddingRight) || 0);
  return {
    zoom,
    contentWidth: rendered - padding * zoom,
    indent: Math.max(0, parseFloat(style.textIndent) || 0) * zoom,
    lastLineJustified: style.textAlignLast === "justify",
  };
}

function lineTarget(geo: ParagraphGeometry, lineIndex: number): number {
  return geo.contentWidth - (lineIndex === 0 ? geo.indent : 0) - 0.5 * geo.zoom;
}

function isStretched(geo: ParagraphGeometry, lineIndex: number, lineCount: number): boolean {
  return lineIndex < lineCount - 1 || geo.lastLineJustified;
}

function textNodesOf(root: Node, skip?: (node: Text) => boolean): Text[] {
  const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  const nodes: Text[] = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const text = node as Text;
    if (text.data.length > 0 && !(skip && skip(text))) nodes.push(text);
  }
  return nodes;
}

function firstRect(range: Range): DOMRect | null {
  for (const rect of Array.from(range.getClientRects())) {
    if (rect.width > 0 || rect.height > 0) return rect;
  }
  return null;
}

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

/** Measures with the paragraph set ragged right, so tatweels are what fills each line. */
function withRaggedRight<T>(block: HTMLElement, work: () => T): T {
  const align = block.style.textAlign;
  const alignLast = block.style.textAlignLast;
  block.style.textAlign = "right";
  block.style.textAlignLast = "right";
  try {
    return work();
  } finally {
    block.style.textAlign = align;
    block.style.textAlignLast = alignLast;
  }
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

function centreOf(rect: DOMRect): number {
  return rect.top + rect.height / 2;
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
function stretchWithTatweels(block: HTMLElement, record: RestoreRecord): boolean {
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

function unwrapSpan(span: HTMLElement): void {
  if (!span.isConnected) return;
  const only = span.firstChild;
  if (!only || span.childNodes.length !== 1 || only.nodeType !== Node.TEXT_NODE) return;
  span.replaceWith(only);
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
function stretchWithWords(block: HTMLElement, record: RestoreRecord): void {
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

function restoreRecord(record: RestoreRecord): void {
  for (const tracker of record.trackers.values()) tracker.restore();
  for (let i = record.spans.length - 1; i >= 0; i--) unwrapSpan(record.spans[i]);
}

/** Pages off screen skip their layout; measuring needs it, so it is forced for the duration. */
function withLaidOutPage<T>(editor: HTMLElement, work: () => T): T {
  const lazyPage = editor.closest<HTMLElement>(".page-scroll");
  if (!lazyPage) return work();
  const before = lazyPage.style.contentVisibility;
  lazyPage.style.contentVisibility = "visible";
  try {
    return work();
  } finally {
    lazyPage.style.contentVisibility = before;
  }
}

export function applyKashida(editors: Iterable<HTMLElement>): RestoreKashida {
  if (!useViewStore.getState().kashida) return () => {};
  const record: RestoreRecord = { trackers: new Map(), spans: [] };
  for (const editor of editors) {
    withLaidOutPage(editor, () => {
      for (const block of justifiedParagraphs(editor)) {
        try {
          withRaggedRight(block, () => {
            if (!stretchWithTatweels(block, record)) stretchWithWords(block, record);
          });
        } catch {
          // a paragraph that fails to measure stays as the methods left it
        }
      }
    });
  }
  for (const [node, tracker] of record.trackers) if (!tracker.changed) record.trackers.delete(node);
  let done = false;
  return () => {
    if (done) return;
    done = true;
    restoreRecord(record);
  };
}

export function restoreKashida(editor: Element): void {
  const restore = registry.get(editor);
  if (!restore) return;
  registry.delete(editor);
  restore();
}

export function rejustifyEditor(editor: HTMLElement): void {
  restoreKashida(editor);
  if (!useViewStore.getState().kashida || editor.contains(document.activeElement)) return;
  registry.set(editor, applyKashida([editor]));
}
