// Roman Urdu → Urdu script: table words, then a search for a spelling that is a real word of
// the Urdu word list, then a plain letter-by-letter spelling.
import { isUrduListWord, urduWordPrefixes, urduWordRank } from "../spelling/urduWords";
import { kasra, romanLetterGroups, urduDigits, urduPunctuationOf, wordFinalGroups, wordInitialGroups } from "./romanTables";
import { romanToUrduWords } from "./romanWordTable";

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

/** The best-ranked word of the list spelt by the Roman word, or undefined (also before the list is loaded). */
export function searchUrduWord(word: string): string | undefined {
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
            if (!isUrduListWord(output)) continue;
            const score = urduWordRank(output) + penalty * penaltyWeight;
            if (score < bestScore) {
              bestScore = score;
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

export function romanToUrdu(text: string): string {
  const answers = new Map<string, string>();
  return text.replace(romanPieces, (piece) => {
    if (/^[0-9]$/.test(piece)) return urduDigits[Number(piece)];
    if (piece in urduPunctuationOf) return urduPunctuationOf[piece];
    const word = piece.toLowerCase().replace(/^'+|'+$/g, "");
    if (word === "") return piece;
    let answer = answers.get(word);
    if (answer === undefined) {
      answer = romanToUrduWords.get(word) ?? searchUrduWord(word) ?? greedyRomanToUrdu(word);
      answers.set(word, answer);
    }
    return answer;
  });
}
