import { describe, expect, it } from "vitest";
import { kashidaCandidates, tatweelOrder, type KashidaCandidate } from "./candidates";

function joins(text: string) {
  return kashidaCandidates(text).map(({ letter, rank, word }) => ({ before: text[letter], rank, word }));
}

describe("kashida candidates", () => {
  it.each([
    // KEHEH TEH ALEF BEH: before TEH and before ALEF, never after ALEF
    { text: "کتاب", expected: [{ before: "ت", rank: 2, word: 0 }, { before: "ا", rank: 2, word: 0 }] },
    // SEEN then final HEH GOAL: the join after SEEN ranks 6
    { text: "بسہ", expected: [{ before: "س", rank: 2, word: 0 }, { before: "ہ", rank: 6, word: 0 }] },
    // BEH before a final HEH GOAL ranks 5, before a final NOON 4, before a final MEEM 3
    { text: "بہ بن بم", expected: [{ before: "ہ", rank: 5, word: 0 }, { before: "ن", rank: 4, word: 1 }, { before: "م", rank: 3, word: 2 }] },
    // marks are passed over; a letter next to a typed tatweel takes no more
    { text: "بَت", expected: [{ before: "ت", rank: 3, word: 0 }] },
    { text: "بـت", expected: [] },
    { text: "کتـا", expected: [] },
    // no join before a hamza, none after a non-joining letter
    { text: "بء دب", expected: [] },
    { text: "hello", expected: [] },
  ])("in $text", ({ text, expected }) => {
    expect(joins(text)).toEqual(expected);
  });
});

describe("order of tatweels", () => {
  function order(candidates: KashidaCandidate[], keep: (c: KashidaCandidate) => boolean = () => true) {
    const given: string[] = [];
    for (const candidate of tatweelOrder(candidates)) {
      if (keep(candidate)) candidate.n++;
      else candidate.dead = true;
      given.push(`${candidate.word}:${candidate.letter}`);
    }
    return given;
  }

  it("fills a word's best join with three before its next join gets one", () => {
    expect(order(kashidaCandidates("کتاب"))).toEqual(["0:1", "0:1", "0:1", "0:2", "0:2", "0:2"]);
  });

  it("gives one tatweel per word per pass, outer words first, then by best rank", () => {
    // words: 0 کتاب (rank 2), 1 بسہ (rank 6), 2 کتاب (rank 2); outside in: 0, 2, 1; by rank: 1, 0, 2
    const candidates = kashidaCandidates("کتاب بسہ کتاب");
    const firstPass = order(candidates).slice(0, 3);
    expect(firstPass.map((g) => g.split(":")[0])).toEqual(["1", "0", "2"]);
  });

  it("passes over a dead join and moves to the word's next one", () => {
    const given = order(kashidaCandidates("کتاب"), (c) => c.letter !== 1);
    expect(given).toEqual(["0:1", "0:2", "0:2", "0:2"]);
  });
});
