// The invisible text layer: each word of a page written in its own embedded font (Identity-H,
// with a ToUnicode map) in rendering mode 3, so the PDF's text can be selected and searched.
import type { jsPDF } from "jspdf";
import { logError } from "../../../errors";
import { getFontOrDefault } from "../../../fonts/catalogue";
import { interfaceFontEntry, loadFontBytes, loadInterfaceFontBytes } from "../../../fonts/loading";
import { endFormObjectNamed, registeredFont, writeContent } from "../pdfInternals";
import { pdfNumber } from "../units";
import { collectPageWords, type PlacedWords, type TextWord } from "./pageWords";
import { visualOrder } from "./visualOrder";

export const textLayerPtPerPx = 0.75;
export const textLayerFallbackFont = "noto-naskh";
/**
 * Text extractors take a character that starts where the one before it starts for a duplicate and
 * cut the word there, so zero-width glyphs (marks) get this advance, in thousandths of an em.
 */
const minGlyphWidth = 150;
export const cffFontMessage = "CFF (.otf) fonts can't be embedded";

/** The parts of jsPDF's TrueType reader that the layer relies on. */
interface EmbeddedFontMetrics {
  characterToGlyph(code: number): number;
  widthOfGlyph(glyph: number): number;
  ascender: number;
  decender: number;
  glyIdsUsed: number[];
  toUnicode: Record<number, number>;
  Unicode: { widths: (number | number[])[] };
}

export interface EmbeddedFont {
  id: string;
  metrics: EmbeddedFontMetrics;
}

interface WrittenWord {
  font: EmbeddedFont;
  hex: string;
  advance: number;
  /** Glyph and character, in turn. */
  characters: number[];
}

const vfsChunk = 32768;

function toBinaryString(bytes: Uint8Array): string {
  let out = "";
  for (let i = 0; i < bytes.length; i += vfsChunk) {
    out += String.fromCharCode(...bytes.subarray(i, i + vfsChunk));
  }
  return out;
}

export function embeddedFontName(key: string): string {
  return "VQ_" + key.replace(/[^A-Za-z0-9]+/g, "_");
}

export class PdfTextLayer {
  private readonly fonts = new Map<string, Promise<EmbeddedFont | null>>();
  private readonly widthsDone = new Map<string, Set<number>>();
  /** By font key and text: the word's glyph run, or null when it has none to write. */
  private readonly writtenWords = new Map<string, Map<string, WrittenWord | null>>();
  /** By font and glyph run: the name of the form object the run is written in. */
  private readonly forms = new Map<string, string>();
  failed = false;

  constructor(private readonly pdf: jsPDF) {}

  font(key: string): Promise<EmbeddedFont | null> {
    const resolved = getFontOrDefault(key).key;
    return this.embedOnce(resolved, () => loadFontBytes(resolved));
  }

  /** The stand-ins for a word its own font lacks, in the order they are tried: a Naskh, then the interface font for Latin. */
  private readonly standIns: (() => Promise<EmbeddedFont | null>)[] = [
    () => this.font(textLayerFallbackFont),
    () => this.embedOnce(interfaceFontEntry.key, loadInterfaceFontBytes),
  ];

  private embedOnce(key: string, load: () => Promise<Uint8Array>): Promise<EmbeddedFont | null> {
    let entry = this.fonts.get(key);
    if (!entry) {
      entry = this.embed(key, load);
      this.fonts.set(key, entry);
    }
    return entry;
  }

  private async embed(key: string, load: () => Promise<Uint8Array>): Promise<EmbeddedFont | null> {
    try {
      const bytes = await load();
      if (String.fromCharCode(...bytes.subarray(0, 4)) === "OTTO") throw new Error(cffFontMessage);
      const name = embeddedFontName(key);
      this.pdf.addFileToVFS(`${name}.ttf`, btoa(toBinaryString(bytes)));
      this.pdf.addFont(`${name}.ttf`, name, "normal", "Identity-H");
      const font = registeredFont(this.pdf, name) as unknown as { id: string; metadata?: EmbeddedFontMetrics };
      if (!font?.metadata?.characterToGlyph) throw new Error("the PDF library could not read the font");
      const metrics = font.metadata;
      metrics.glyIdsUsed.push(0, metrics.characterToGlyph(0x0627));
      this.widthsDone.set(font.id, new Set());
      markFontUsed(this.pdf, name);
      return { id: font.id, metrics };
    } catch (error) {
      void logError("pdf-embed-font", `Font ${key} not embedded: ${error instanceof Error ? error.message : String(error)}`);
      return null;
    }
  }

  /** Writes the words of the page's frames: those `placed` knows where they are, the rest measured on the page. */
  async addPage(pageElement: HTMLElement, pageHeightPt: number, placed?: PlacedWords): Promise<void> {
    if (this.failed) return;
    try {
      for (const word of collectPageWords(pageElement, placed)) {
        // a word met before is written at once: waiting for nothing would let other work in
        const known = this.writtenWords.get(word.fontKey)?.get(word.text);
        if (known !== undefined) this.place(known, word, pageHeightPt);
        else await this.writeWord(word, pageHeightPt);
      }
    } catch (error) {
      this.failed = true;
      void logError("pdf-text-layer", error);
    }
  }

  async writeWord(word: TextWord, pageHeightPt: number): Promise<void> {
    this.place(this.writtenWords.get(word.fontKey)?.get(word.text) ?? (await this.glyphRun(word)), word, pageHeightPt);
  }

  private place(written: WrittenWord | null, word: TextWord, pageHeightPt: number): void {
    if (!written) return;
    const { font, hex, advance, characters } = written;
    const m = font.metrics;
    // a glyph stands for the character it was last written for
    for (let i = 0; i < characters.length; i += 2) m.toUnicode[characters[i]] = characters[i + 1];
    // A word measured on the page fills its box from the font's ascender to its descender.
    const size = word.drawn
      ? word.drawn.fontSize * textLayerPtPerPx
      : Math.max(1, (word.h * textLayerPtPerPx * 1000) / Math.max(1, m.ascender - m.decender));
    const x = word.x * textLayerPtPerPx;
    const y = pageHeightPt - (word.drawn ? word.drawn.baseline * textLayerPtPerPx : word.y * textLayerPtPerPx + (size * m.ascender) / 1000);
    const scale = ((word.w * textLayerPtPerPx) / (advance * size)) * 100;
    // Each word is a marked span: readers begin a text run of their own there, so a mark the
    // left-to-right glyph run starts with (the last of the word) is never taken into the run of
    // the word or line written before it. pdf.js takes a mark for a glyph without advance and
    // measures the next glyph from the last one it placed, the end of the word written before:
    // such a run is written in a form object, where it starts measuring afresh.
    const span = this.startsWithMark(written)
      ? `q ${pdfNumber((size * scale) / 100)} 0 0 ${pdfNumber(size)} ${pdfNumber(x)} ${pdfNumber(y)} cm /${this.form(written)} Do Q`
      : `q BT /${font.id} ${pdfNumber(size)} Tf 3 Tr ${pdfNumber(scale)} Tz ${pdfNumber(x)} ${pdfNumber(y)} Td <${hex}> Tj ET Q`;
    writeContent(this.pdf, `/Span BMC ${span} EMC`);
  }

  private startsWithMark({ characters }: WrittenWord): boolean {
    return /^\p{Mn}$/u.test(String.fromCodePoint(characters[1]));
  }

  /** The run's form, written once, its text one point high from the origin. */
  private form({ font, hex, advance }: WrittenWord): string {
    const key = `text-layer|${font.id}|${hex}`;
    let name = this.forms.get(key);
    if (name === undefined) {
      this.pdf.beginFormObject(-1, -2, advance + 2, 4, this.pdf.Matrix(1, 0, 0, 1, 0, 0));
      writeContent(this.pdf, `BT /${font.id} 1 Tf 3 Tr <${hex}> Tj ET`);
      name = endFormObjectNamed(this.pdf, key);
      this.forms.set(key, name);
    }
    return name;
  }

  /**
   * The word's glyphs in its font, noted as used with their widths and characters. A book repeats
   * its words many times over: each is looked up once per font key.
   */
  private async glyphRun(word: TextWord): Promise<WrittenWord | null> {
    const chars = Array.from(visualOrder(word.text)).map((ch) => ch.codePointAt(0)!);
    const font = await this.fontFor(word.fontKey, chars);
    if (!font) return null;
    const m = font.metrics;
    const done = this.widthsDone.get(font.id)!;
    let hex = "";
    let advance = 0;
    const characters: number[] = [];
    for (const code of chars) {
      const glyph = m.characterToGlyph(code);
      if (!glyph) continue;
      characters.push(glyph, code);
      const width = Math.max(m.widthOfGlyph(glyph), minGlyphWidth);
      if (!done.has(glyph)) {
        done.add(glyph);
        // the subset is made from the glyphs listed, once each being enough
        m.glyIdsUsed.push(glyph);
        m.Unicode.widths.push(glyph, [Math.round(width)]);
      }
      advance += width / 1000;
      hex += glyph.toString(16).padStart(4, "0");
    }
    const written = hex && advance !== 0 ? { font, hex, advance, characters } : null;
    let words = this.writtenWords.get(word.fontKey);
    if (!words) this.writtenWords.set(word.fontKey, (words = new Map()));
    words.set(word.text, written);
    return written;
  }

  private async fontFor(key: string, chars: readonly number[]): Promise<EmbeddedFont | null> {
    const own = await this.font(key);
    if (own && covers(own, chars)) return own;
    let firstStandIn: EmbeddedFont | null = null;
    for (const standIn of this.standIns) {
      const font = await standIn();
      if (font && covers(font, chars)) return font;
      firstStandIn ??= font;
    }
    return own ?? firstStandIn;
  }
}

/**
 * The PDF lists only the fonts it saw used (so the unused standard fonts stay out); an empty text
 * run tells it this one is, since the words themselves are written as raw operators.
 */
function markFontUsed(pdf: jsPDF, name: string): void {
  pdf.setFont(name, "normal");
  pdf.text([""], 0, 0);
}

function covers(font: EmbeddedFont, chars: readonly number[]): boolean {
  return chars.every((code) => /\s/.test(String.fromCodePoint(code)) || font.metrics.characterToGlyph(code) !== 0);
}
