// Where the editor breaks a text frame's lines on screen, so that the vector writers keep them.
// The host measures glyph runs a pixel or two apart from the web view, either way: left to break
// lines itself it would move the last word of a line that just fits on screen to the next line,
// and the last line of a full page below the frame.
import type { Frame } from "../../documents/model";
import { loadFont } from "../../fonts";
import { frameBorder } from "../../pages/frameStyle";
import { frameMarkup, parseBlocks } from "../../typesetting/pageFlow/blocks";
import { copyStyle, prepareMeasureHost } from "../../typesetting/pageFlow/measureHost";
import { drawnBox, onOneLine, type LineBox } from "../../typesetting/lineBoxes";
import { timed } from "./exportSplit";

interface DrawnCharacter {
  node: Text;
  offset: number;
}

/** Every character of the editor's text that is not white space, in order. */
function drawnCharacters(editor: HTMLElement): DrawnCharacter[] {
  const out: DrawnCharacter[] = [];
  const walker = editor.ownerDocument.createTreeWalker(editor, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode() as Text | null; node; node = walker.nextNode() as Text | null) {
    for (let offset = 0; offset < node.data.length; offset++) {
      if (!/\s/u.test(node.data[offset])) out.push({ node, offset });
    }
  }
  return out;
}

/** One word of the text: its first and last drawn characters, where it starts, its paragraph. */
interface WordPlace {
  first: DrawnCharacter;
  last: DrawnCharacter;
  scalars: number;
  paragraph: number;
}

/** The words of `text` matched to the editor's characters; null when the editor shows other text. */
function wordPlaces(drawn: readonly DrawnCharacter[], text: string): WordPlace[] | null {
  const words: WordPlace[] = [];
  let nth = 0; // characters of `text` that are not white space, read so far
  let scalars = 0; // Unicode scalar values of `text` before `at`
  let paragraph = 0;
  const word = /\S+/uy;
  for (let at = 0; at < text.length; ) {
    word.lastIndex = at;
    const match = word.exec(text);
    if (!match) {
      if (text[at] === "\n") paragraph++;
      scalars++;
      at++;
      continue;
    }
    for (let i = 0; i < match[0].length; i++) {
      if (drawn[nth + i]?.node.data[drawn[nth + i].offset] !== match[0][i]) return null;
    }
    words.push({ first: drawn[nth], last: drawn[nth + match[0].length - 1], scalars, paragraph });
    nth += match[0].length;
    scalars += Array.from(match[0]).length;
    at += match[0].length;
  }
  return nth === drawn.length ? words : null;
}

/**
 * The character offsets (Unicode scalar values) in `text` at which the editor's lines begin,
 * other than at the start of a paragraph; null when the editor does not show `text` or gives no
 * boxes (nothing laid out).
 *
 * A line starts at a word whose box is not on the line of the word before it. Each box costs the
 * web view a reshaping of the text around it, so not every word is measured: lines of a paragraph
 * run in the order of its words, and a line is usually about as long as the one before, so the
 * word that many words on is looked at first; when it is still on the line, the words between are too.
 */
export function lineStartsIn(editor: HTMLElement, text: string): number[] | null {
  const range = editor.ownerDocument.createRange();
  if (typeof range.getClientRects !== "function") return null; // a document without layout
  const words = wordPlaces(drawnCharacters(editor), text);
  if (!words) return null;
  const measured = new Map<number, LineBox | null>();
  const boxOf = (index: number): LineBox | null => {
    if (!measured.has(index)) {
      const { first, last } = words[index];
      range.setStart(first.node, first.offset);
      range.setEnd(last.node, last.offset + 1);
      measured.set(index, drawnBox(range));
    }
    return measured.get(index)!;
  };
  const starts: number[] = [];
  let previous: { box: LineBox; paragraph: number } | null = null;
  let lineStart: { index: number; box: LineBox } | null = null;
  let lineLength = 0; // words on the last complete line
  let boxes = 0;
  for (let index = 0; index < words.length; index++) {
    const { paragraph } = words[index];
    const ahead = index + lineLength - 3; // the last word but one of a line as long as the last
    if (lineStart && lineStart.index === index - 1 && ahead > index && words[ahead]?.paragraph === paragraph) {
      const far = boxOf(ahead);
      if (far && onOneLine(lineStart.box, far)) {
        boxes++;
        previous = { box: far, paragraph };
        index = ahead;
        continue;
      }
    }
    const box = boxOf(index);
    if (!box) continue;
    boxes++;
    const newParagraph = !previous || previous.paragraph !== paragraph;
    if (!newParagraph && !onOneLine(previous!.box, box)) {
      starts.push(words[index].scalars);
      if (lineStart) lineLength = index - lineStart.index;
    }
    if (newParagraph || !onOneLine(previous!.box, box)) lineStart = { index, box };
    previous = { box, paragraph };
  }
  return boxes > 0 ? starts : null;
}

/**
 * Splits the text before every word that follows white space. To box part of a text node the web
 * view shapes the whole of the node's run on that line, so a paragraph in one node costs a line's
 * shaping per word measured; a word in a node of its own costs the word's. Where lines break does
 * not change: the web view breaks lines between the same words, measured one by one either way.
 */
function wordPerNode(editor: HTMLElement): void {
  const walker = editor.ownerDocument.createTreeWalker(editor, NodeFilter.SHOW_TEXT);
  const nodes: Text[] = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) nodes.push(node as Text);
  for (const node of nodes) {
    let rest = node;
    let cut = 0;
    for (const space of node.data.matchAll(/\s+(?=\S)/gu)) {
      const at = space.index + space[0].length;
      rest = rest.splitText(at - cut);
      cut = at;
    }
  }
}

/**
 * Line starts of copies already measured, by everything the copy is made of and the faces of the
 * page its text may be drawn with (a face of its fonts added or loaded later may move its lines).
 * Laying out a page of Nastaliq in the copy is the web view's shaping of all of its text, so a
 * frame exported or previewed again is not measured again until it changes.
 */
const measuredCopies = new Map<string, readonly number[]>();
const mostMeasuredCopies = 2000;

/** The page's faces of the families that `css` and `markup` name, with whether each is loaded. */
function facesNamedIn(css: string, markup: string): string[] {
  const named: string[] = [];
  document.fonts?.forEach((face) => {
    const family = face.family.replace(/^["']|["']$/g, "");
    if (css.includes(family) || markup.includes(family)) named.push(`${family} ${face.status}`);
  });
  return named;
}

/** A copy that gave no lines (nothing laid out yet) is measured again next time. */
function remembered(key: string, measure: () => number[] | null): number[] | null {
  const known = measuredCopies.get(key);
  if (known) return [...known];
  const starts = measure();
  if (!starts) return null;
  if (measuredCopies.size >= mostMeasuredCopies) measuredCopies.delete(measuredCopies.keys().next().value!);
  measuredCopies.set(key, [...starts]);
  return starts;
}

/**
 * The frame's lines as the editor shows them, measured in an off-screen copy of its editor with the
 * frame's own markup, size and text style (the copy page flow measures with); null when they
 * cannot be found.
 */
export async function screenLineBreaks(frame: Frame): Promise<number[] | null> {
  if (typeof document === "undefined") return null;
  await loadFont(frame.fontKey).catch(() => undefined);
  await document.fonts?.ready;
  return timed("line starts", () => {
    const style = copyStyle(frame);
    // a frame's border takes its width from the text's, as on the page
    const border = frameBorder(frame) ?? "";
    const markup = frame.html ?? "";
    const key = JSON.stringify([style, border, markup, frame.text, facesNamedIn(style.editorCss, markup)]);
    return remembered(key, () => {
      const { frameElement, editor } = prepareMeasureHost(frame, style);
      frameElement.style.border = border;
      editor.replaceChildren(...parseBlocks(frameMarkup(frame)));
      wordPerNode(editor);
      try {
        return lineStartsIn(editor, frame.text);
      } finally {
        editor.replaceChildren();
      }
    });
  });
}
