import { describe, expect, it } from "vitest";
import { HeldOutlines, type PartialTabledResult } from "./heldOutlines";
import type { TabledLayoutResult } from "./layoutAnswers";

// What the host answers for one line of the given glyphs of a font: each distinct outline
// once, null in the place of one the caller holds. Stand-in glyphs are [font, id] pairs.
function answer(font: string, glyphs: (number | [number, number])[], known: number[] = []): PartialTabledResult {
  const places = new Map<string, number>();
  const outlines: (string | null)[] = [];
  const row = glyphs.map((glyph, g) => {
    const [standIn, id] = typeof glyph === "number" ? [0, glyph] : glyph;
    const name = `${standIn}:${id}`;
    if (!places.has(name)) {
      places.set(name, outlines.length);
      outlines.push(standIn === 0 && known.includes(id) ? null : `M${id} ${font}${standIn ? " s" + standIn : ""}Z`);
    }
    return { glyph_id: id, cluster: g, pen_x: g, pen_y: 0, x_offset: 0, y_offset: 0, outline: places.get(name),
             ...(standIn ? { font: standIn } : {}) };
  });
  return { lines: [{ glyphs: row, width: glyphs.length, baseline_y: 0 }], used_height: 10, rtl: true, outlines };
}

function whole(font: string, glyphs: (number | [number, number])[]): TabledLayoutResult {
  return answer(font, glyphs) as TabledLayoutResult;
}

// A host call that the test answers when it likes, recording what it was told is held.
function deferredCall(font: string, glyphs: (number | [number, number])[]) {
  let release = () => {};
  const told: (number[] | undefined)[] = [];
  const call = (known: number[] | undefined) => {
    told.push(known);
    return new Promise<PartialTabledResult>((resolve) => {
      release = () => resolve(answer(font, glyphs, known));
    });
  };
  return { call, told, release: () => release() };
}

describe("outlines held between layouts", () => {
  it("names the outlines received before and fills their places, per font and size", async () => {
    const held = new HeldOutlines();
    const told: Record<string, number[] | undefined> = {};
    const layOut = (font: string, size: number, glyphs: (number | [number, number])[], label: string) =>
      held.layOut(font, size, async (known) => {
        told[label] = known;
        return answer(font, glyphs, known);
      });

    expect(await layOut("A", 24, [5, 6, 5, [1, 6]], "first")).toEqual(whole("A", [5, 6, 5, [1, 6]]));
    expect(told.first).toBeUndefined();
    // The stand-in's glyph 6 is not the font's glyph 6, and is never named.
    expect(await layOut("A", 24, [7, 6, [1, 6], 5], "second")).toEqual(whole("A", [7, 6, [1, 6], 5]));
    expect(told.second?.sort()).toEqual([5, 6]);
    // Another size or other bytes (another key) hold nothing yet.
    expect(await layOut("A", 30, [5], "other size")).toEqual(whole("A", [5]));
    expect(await layOut("B", 24, [5], "other font")).toEqual(whole("B", [5]));
    expect([told["other size"], told["other font"]]).toEqual([undefined, undefined]);
  });

  it("refuses an answer that leaves out an outline the page does not hold", async () => {
    const held = new HeldOutlines();
    await expect(held.layOut("A", 24, async () => answer("A", [3, 4], [4]))).rejects.toThrow(
      "The outline of glyph 4 was neither sent nor held.",
    );
  });

  it("keeps what calls on their way were told is held, and lets go of the least used fonts", async () => {
    const held = new HeldOutlines(1);
    await held.layOut("A", 24, async () => answer("A", [1, 2]));
    // Calls for another font while one for A is on its way: A's set outlives the bound.
    const forA = deferredCall("A", [2, 1, 3]);
    const pendingA = held.layOut("A", 24, forA.call);
    const forB = deferredCall("B", [1, 9]);
    const pendingB = held.layOut("B", 24, forB.call);
    const againA = deferredCall("A", [3, 1]);
    const pendingAgainA = held.layOut("A", 24, againA.call);
    expect(forA.told[0]?.sort()).toEqual([1, 2]);
    expect(againA.told[0]?.sort()).toEqual([1, 2]);  // 3 is not held until an answer brings it
    expect(forB.told[0]).toBeUndefined();
    forB.release();
    againA.release();
    forA.release();
    expect(await pendingB).toEqual(whole("B", [1, 9]));
    expect(await pendingAgainA).toEqual(whole("A", [3, 1]));
    expect(await pendingA).toEqual(whole("A", [2, 1, 3]));

    // With no call on its way, only the most recently used font stays: B (let go of while A's
    // calls were on their way) starts afresh and then holds its outline; A, held before, is gone.
    const told: (number[] | undefined)[] = [];
    for (const font of ["B", "B", "A"])
      await held.layOut(font, 24, async (known) => {
        told.push(known);
        return answer(font, [1], known);
      });
    expect(told).toEqual([undefined, [1], undefined]);
  });
});
