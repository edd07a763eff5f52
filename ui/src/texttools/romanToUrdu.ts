// Roman Urdu → Urdu script: table words, then a search for a spelling that is a real word of
// the Urdu word list, then a plain letter-by-letter spelling.
import { isUrduListWord, urduWordPrefixes, urduWordRank } from "../spelling/urduWords";
import { kasra, romanLetterGroups, urduDigits, urduPunctuationOf, wordFinalGroups, wordInitialGroups } from "./romanTables";
import { romanToUrduWords } from "./romanWordTable";
import { infinitivesOf, verbReadings } from "./verbForms";

export const penaltyWeight = 1_000_000;
export const beamWidth = 400;
export const stepsPerLetter = 3;

export interface GroupCandidates {
  group: string;
  candidates: readonly string[];
}

const vowelLetters = "aeiouy";
const kasras = new RegExp(kasra, "g");

export function romanGroupCandidates(word: string, position: number): GroupCandidates[] {
  const offered: GroupCandidates[] = [];
  const next = word[position + 1];
  for (const [group, own] of romanLetterGroups) {
    if (!word.startsWith(group, position)) continue;
    const end = position + group.length;
    if ((group === "a" || group === "e" || group === "o") && next === group) continue;
    if ((group === "ay" || group === "ey") && word[end] !== undefined && vowelLetters.includes(word[end])) continue;
    if ((group === "a" || group === "e") && next === "y" && position + 2 === word.length) continue;
    const candidates =
      (position === 0 ? wordInitialGroups.get(group) : undefined) ?? (end === word.length ? wordFinalGroups.get(group) : undefined) ?? own;
    offered.push({ group, candidates });
    const consonant = group.length === 1 && !"aeiouy'".includes(group);
    if (consonant && next === group && end < word.length) {
      const doubledEnds = end + 1 === word.length;
      offered.push({ group: group + group, candidates: (doubledEnds ? wordFinalGroups.get(group) : undefined) ?? own });
    }
  }
  return offered;
}

export function spellingPenalty(group: string, candidate: string, atStart: boolean, atEnd: boolean): number {
  if (group === "o" && candidate === "") return 1;
  if (group === "u" && candidate === "\u0648" && !atStart) return 1;
  if (group === "e" && candidate === "\u06CC" && atEnd) return 1;
  return 0;
}

interface SearchState {
  position: number;
  output: string;
  penalty: number;
}

/** Scores a whole spelling (lower is better), or answers undefined when the spelling is no answer. */
export type SpellingScore = (output: string) => number | undefined;

const listWordScore: SpellingScore = (output) => (isUrduListWord(output) ? urduWordRank(output) : undefined);

/**
 * The best-ranked word of the list spelt by the Roman word, or undefined (also before the list is
 * loaded). `score` may rank the spellings by something else than their own rank.
 */
export function searchUrduWord(word: string, score: SpellingScore = listWordScore): string | undefined {
  const prefixes = urduWordPrefixes();
  if (prefixes.size === 0) return undefined;
  let states: SearchState[] = [{ position: 0, output: "", penalty: 0 }];
  let best: string | undefined;
  let bestScore = Number.MAX_SAFE_INTEGER;
  for (let step = 0; states.length > 0 && step < stepsPerLetter * word.length; step++) {
    const kept = new Map<string, SearchState>();
    for (const state of states) {
      for (const { group, candidates } of romanGroupCandidates(word, state.position)) {
        const position = state.position + group.length;
        for (const candidate of candidates) {
          const output = state.output + candidate.replace(kasras, "");
          if (output !== "" && !prefixes.has(output)) continue;
          const penalty = state.penalty + spellingPenalty(group, candidate, state.position === 0, position === word.length);
          if (position === word.length) {
            const own = score(output);
            if (own === undefined) continue;
            const total = own + penalty * penaltyWeight;
            if (total < bestScore) {
              bestScore = total;
              best = output;
            }
            continue;
          }
          const key = `${position}\u0000${output}`;
          const earlier = kept.get(key);
          if (!earlier || penalty < earlier.penalty) kept.set(key, { position, output, penalty });
        }
      }
    }
    states = [...kept.values()].sort((a, b) => a.penalty - b.penalty).slice(0, beamWidth);
  }
  return best;
}

const infinitiveRank = (urduStem: string) =>
  Math.min(...infinitivesOf(urduStem).map((infinitive) => (isUrduListWord(infinitive) ? urduWordRank(infinitive) : Number.MAX_SAFE_INTEGER)));

/** The verb stem spelt by a Roman stem, ranked by its commonest infinitive, with that rank. */
export function searchVerbStem(stem: string): { urdu: string; rank: number } | undefined {
  const urdu = searchUrduWord(stem, (output) => {
    const rank = infinitiveRank(output);
    return rank === Number.MAX_SAFE_INTEGER ? undefined : rank;
  });
  return urdu === undefined ? undefined : { urdu, rank: infinitiveRank(urdu) };
}

/**
 * The Roman word read as a verb form (future, participle, stem before "kar"). A participle or a
 * joined "kar" gives way to a word of the list spelt by the whole Roman word when that word is
 * commoner than the verb ("chhote" is چھوٹے, not a participle of چھونا).
 */
export function verbFormToUrdu(word: string): string | undefined {
  for (const reading of verbReadings(word)) {
    const stem = searchVerbStem(reading.stem);
    const form = stem && reading.write(stem.urdu);
    if (!stem || form === undefined) continue;
    if (!reading.competes) return form;
    if (!form.includes(" ") && !isUrduListWord(form)) continue;
    const whole = searchUrduWord(word);
    return whole !== undefined && urduWordRank(whole) < stem.rank ? whole : form;
  }
  return undefined;
}

/** Letter by letter: the first group at each place, its first letter, short vowels inside the word unwritten. */
export function greedyRomanToUrdu(word: string): string {
  let output = "";
  for (let position = 0; position < word.length; ) {
    const first = romanGroupCandidates(word, position)[0];
    if (!first) {
      output += word[position];
      position++;
      continue;
    }
    const inside = position !== 0 && position + first.group.length !== word.length;
    const shortVowel = first.group === "a" || first.group === "i" || first.group === "u";
    if (!(shortVowel && inside)) output += first.candidates.find((candidate) => candidate !== "") ?? "";
    position += first.group.length;
  }
  return output.replace(kasras, "");
}

const romanPieces = /[A-Za-z']+|[0-9]|[.,?;%]/g;

// A word before a separate "kar" is a verb's stem ("mil kar": having met).
const beforeKar = /^\s+kar(?![A-Za-z'])/i;

export function romanToUrdu(text: string): string {
  const answers = new Map<string, string>();
  return text.replace(romanPieces, (piece, offset: number) => {
    if (/^[0-9]$/.test(piece)) return urduDigits[Number(piece)];
    if (piece in urduPunctuationOf) return urduPunctuationOf[piece];
    const word = piece.toLowerCase().replace(/^'+|'+$/g, "");
    if (word === "") return piece;
    const tabled = romanToUrduWords.get(word);
    if (tabled !== undefined) return tabled;
    if (beforeKar.test(text.slice(offset + piece.length))) {
      const stem = searchVerbStem(word);
      if (stem !== undefined) return stem.urdu;
    }
    let answer = answers.get(word);
    if (answer === undefined) {
      answer = verbFormToUrdu(word) ?? searchUrduWord(word) ?? greedyRomanToUrdu(word);
      answers.set(word, answer);
    }
    return answer;
  });
}
