// The glyph outlines the page already received in layout answers, per font and size. A call
// names the ones held ("knownOutlines"), the host answers null in their places of the outline
// table, and the table is filled back here: a book's pages repeat the same few hundred outlines,
// and each answer crosses to the page at a cost by its length.
import { hostBridge } from "./bridge";
import type { TabledLayoutResult } from "./layoutAnswers";

/** The outlines of one font at one size: glyph id → path text at the origin. */
interface HeldSet {
  paths: Map<number, string>;
  /** Calls on their way that were told these paths are held: the set stays while any is. */
  calls: number;
}

/** A table answer as it arrives: null where the call said the outline was held. */
export type PartialTabledResult = Omit<TabledLayoutResult, "outlines"> & { outlines: (string | null)[] };

export class HeldOutlines {
  // In order of use, least recent first.
  private readonly sets = new Map<string, HeldSet>();

  constructor(private readonly maxSets = 8) {}

  /** Makes `call` with the ids of the outlines held for this font (by content key) and size, and
   *  answers its table whole; what it brings is held for later calls. */
  async layOut(
    fontKey: string,
    fontSize: number,
    call: (knownOutlines: number[] | undefined) => Promise<PartialTabledResult>,
  ): Promise<TabledLayoutResult> {
    const name = `${fontKey} ${fontSize}`;
    const set = this.sets.get(name) ?? { paths: new Map<number, string>(), calls: 0 };
    this.sets.delete(name);
    this.sets.set(name, set);
    set.calls++;
    this.evict();
    try {
      const known = set.paths.size > 0 ? [...set.paths.keys()] : undefined;
      return fillTable(set.paths, await call(known));
    } finally {
      set.calls--;
      this.evict();
    }
  }

  // Whole sets go, least recently used first, and never one that a call on its way relies on.
  private evict(): void {
    for (const [name, set] of this.sets) {
      if (this.sets.size <= this.maxSets) return;
      if (set.calls === 0) this.sets.delete(name);
    }
  }
}

// Only the frame's own font's outlines are held: a stand-in font's glyph of the same id is
// another outline, and the host always sends those.
function fillTable(paths: Map<number, string>, answer: PartialTabledResult): TabledLayoutResult {
  const { outlines } = answer;
  // An answer with a path on every glyph has nothing to fill, and its paths are not held.
  if (!Array.isArray(outlines)) return answer as TabledLayoutResult;
  for (const line of answer.lines) {
    for (const glyph of line.glyphs) {
      if (glyph.outline === undefined || glyph.font !== undefined) continue;
      const text = outlines[glyph.outline];
      if (text === null) {
        const held = paths.get(glyph.glyph_id);
        if (held === undefined) throw new Error(`The outline of glyph ${glyph.glyph_id} was neither sent nor held.`);
        outlines[glyph.outline] = held;
      } else if (!paths.has(glyph.glyph_id)) {
        paths.set(glyph.glyph_id, text);
      }
    }
  }
  if (outlines.includes(null)) throw new Error("An outline of the layout was neither sent nor held.");
  return answer as TabledLayoutResult;
}

const pageHeldOutlines = new HeldOutlines();

/** A table layout through `call`, given the bytes to send and the ids held; without a content
 *  key for the font (a bridge that cannot hash) nothing is held. */
export async function layOutHoldingOutlines(
  fontBytes: Uint8Array,
  fontSize: number,
  call: (fontBytes: Uint8Array, knownOutlines: number[] | undefined) => Promise<PartialTabledResult>,
): Promise<TabledLayoutResult> {
  const keyed = await hostBridge().contentKeyed?.(fontBytes);
  if (!keyed?.key) return fillTable(new Map(), await call(fontBytes, undefined));
  return pageHeldOutlines.layOut(keyed.key, fontSize, (known) => call(keyed.bytes, known));
}
