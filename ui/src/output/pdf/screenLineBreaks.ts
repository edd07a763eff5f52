// Where the editor breaks a text frame's lines on screen, so that the vector writers keep them.
// The host measures glyph runs a pixel or two apart from the web view, either way: left to break
// lines itself it would move the last word of a line that just fits on screen to the next line,
// and the last line of a full page below the frame.
import type { Frame } from "../../documents/model";
import { loadFont } from "../../fonts";
import { frameBorder } from "../../pages/frameStyle";
import { frameMarkup, parseBlocks } from "../../typesetting/pageFlow/blocks";
import { prepareMeasureHost } from "../../typesetting/pageFlow/measureHost";
import { drawnBox, onOneLine, type LineBox } from "../../typesetting/lineBoxes";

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

/**
 * The character offsets (Unicode scalar values) in `text` at which the editor's lines begin,
 * other than at the start of a paragraph; null when the editor does not show `text` or gives no
 * boxes (nothing laid out).
 */
export function lineStartsIn(editor: HTMLElement, text: string): number[] | null {
  const range = editor.ownerDocument.createRange();
  if (typeof range.getClientRects !== "function") return null; // a document without layout
  const drawn = drawnCharacters(editor);
  const starts: number[] = [];
  let nth = 0; // characters of `text` that are not white space, read so far
  let scalars = 0; // Unicode scalar values of `text` before `at`
  let paragraph = 0;
  let previous: { box: LineBox; paragraph: number } | null = null;
  let boxes = 0;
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
    const first = drawn[nth];
    const last = drawn[nth + match[0].length - 1];
    for (let i = 0; i < match[0].length; i++) {
      if (drawn[nth + i]?.node.data[drawn[nth + i].offset] !== match[0][i]) return null;
    }
    range.setStart(first.node, first.offset);
    range.setEnd(last.node, last.offset + 1);
    const box = drawnBox(range);
    if (box) {
      boxes++;
      if (previous && previous.paragraph === paragraph && !onOneLine(previous.box, box)) starts.push(scalars);
      previous = { box, paragraph };
    }
    nth += match[0].length;
    scalars += Array.from(match[0]).length;
    at += match[0].length;
  }
  return nth === drawn.length && boxes > 0 ? starts : null;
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
  const { frameElement, editor } = prepareMeasureHost(frame);
  // a frame's border takes its width from the text's, as on the page
  frameElement.style.border = frameBorder(frame) ?? "";
  editor.replaceChildren(...parseBlocks(frameMarkup(frame)));
  try {
    return lineStartsIn(editor, frame.text);
  } finally {
    editor.replaceChildren();
  }
}
