// Urdu → readable Roman Urdu: table words first, then a spelling built letter by letter.
import { romanConsonants, romanPunctuation, romanVowelMarks, transliterationMarks, transliterationWordPattern } from "./romanTables";
import { normalizeUrduPhrase, urduToRomanNormalized, urduToRomanWords } from "./romanWordTable";

const alef = "\u0627";
const heh = ["\u06C1", "\u0647", "\u06C2"];
const yehs = ["\u06CC", "\u064A", "\u0649"];
const bariYehs = ["\u06D2", "\u06D3"];
const doChashmiHeh = "\u06BE";

const isMark = (character: string | undefined) => character !== undefined && transliterationMarks.test(character);
const isConsonant = (character: string | undefined) =>
  character !== undefined && character !== doChashmiHeh && romanConsonants.has(character);

export function lookupRomanWord(text: string): string | undefined {
  return urduToRomanWords.get(text) ?? urduToRomanNormalized.get(normalizeUrduPhrase(text));
}

export function urduWordToRoman(word: string): string {
  const characters = Array.from(word.normalize("NFC").replace(/\u200C/g, ""));
  let output = "";
  let lastConsonant = "";
  let vowelWritten = false;
  const nextLetterAfter = (index: number) => {
    for (let j = index + 1; j < characters.length; j++) if (!isMark(characters[j])) return characters[j];
    return undefined;
  };
  const vowelLetter = (roman: string) => {
    output += roman;
    vowelWritten = true;
    lastConsonant = "";
  };

  for (let i = 0; i < characters.length; i++) {
    const character = characters[i];
    const next = nextLetterAfter(i);
    const last = next === undefined;
    const atStart = output === "";
    if (isMark(character)) {
      const vowel = romanVowelMarks.get(character);
      if (character === "\u0651") {
        if (lastConsonant) output += lastConsonant[lastConsonant.length - 1];
      } else if (vowel !== undefined) {
        output += vowel;
        vowelWritten = true;
      }
    } else if (character === alef) {
      vowelLetter(atStart ? "a" : output.endsWith("a") && !vowelWritten ? "" : "a");
    } else if (character === "\u0623" || character === "\u0625") {
      vowelLetter("a");
    } else if (character === "\u0622") {
      vowelLetter("aa");
    } else if (character === "\u0639") {
      vowelLetter(atStart ? "a" : last ? "" : "a");
    } else if (character === "\u0621") {
      // hamza alone is not written
    } else if (character === "\u0626") {
      output += next !== undefined && ["\u06CC", "\u06D2", "\u064A"].includes(next) ? "" : "i";
    } else if (character === "\u0624") {
      output += "o";
    } else if (character === "\u0648") {
      let roman: string;
      if (atStart) roman = "w";
      else if (lastConsonant && next === alef) roman = vowelWritten ? "w" : "aw";
      else if (lastConsonant && (last || isConsonant(next))) roman = "o";
      else roman = lastConsonant ? "o" : "w";
      vowelLetter(roman);
    } else if (yehs.includes(character)) {
      let roman: string;
      if (atStart || next === alef || next === "\u0648" || next === "\u0622") roman = "y";
      else if (last) roman = "i";
      else if (lastConsonant) roman = "ee";
      else roman = "i";
      vowelLetter(roman);
    } else if (bariYehs.includes(character)) {
      vowelLetter("e");
    } else if (heh.includes(character) && last && lastConsonant) {
      // A word of one consonant and heh is read with e: پہ pe, تہ te.
      output += output === lastConsonant ? "e" : "a";
      lastConsonant = "";
    } else if (character === "\u06C2") {
      output += character;
    } else if (character === doChashmiHeh) {
      output += "h";
    } else if (romanConsonants.has(character)) {
      let roman = romanConsonants.get(character)!;
      if (i === 0 && !vowelWritten && !romanVowelMarks.has(characters[i + 1] ?? "") && !last) {
        // A letter and ھ are one aspirated consonant (پھ ph), then comes the first syllable's
        // short vowel, which the script does not write.
        if (characters[i + 1] === doChashmiHeh) {
          roman += "h";
          i++;
        }
        const following = characters[i + 1];
        const finalHeh = heh.includes(following ?? "") && i + 2 === characters.length;
        output += roman;
        if (isConsonant(following) && !finalHeh) {
          output += "a";
          vowelWritten = true;
        }
      } else {
        output += roman;
      }
      lastConsonant = roman;
    } else {
      output += romanPunctuation.get(character) ?? character;
    }
  }
  return output;
}

const capitalised = (roman: string) => roman.charAt(0).toUpperCase() + roman.slice(1);

export function urduToRoman(text: string): string {
  const normal = text.normalize("NFC");
  const runs: { text: string; word: boolean }[] = [];
  let at = 0;
  for (const match of normal.matchAll(transliterationWordPattern)) {
    if (match.index > at) runs.push({ text: normal.slice(at, match.index), word: false });
    runs.push({ text: match[0], word: true });
    at = match.index + match[0].length;
  }
  if (at < normal.length) runs.push({ text: normal.slice(at), word: false });

  let output = "";
  let capitalise = true;
  for (let i = 0; i < runs.length; i++) {
    const run = runs[i];
    if (!run.word) {
      const converted = Array.from(run.text, (character) => romanPunctuation.get(character) ?? character).join("");
      output += converted;
      if (/[.?!]\s*$/.test(converted) || converted.includes("\n")) capitalise = true;
      continue;
    }
    let roman: string | undefined;
    const between = runs[i + 1];
    const after = runs[i + 2];
    if (between && !between.word && /^ +$/.test(between.text) && after?.word) {
      roman = lookupRomanWord(`${run.text} ${after.text}`);
      if (roman !== undefined) i += 2;
    }
    roman ??= lookupRomanWord(run.text) ?? urduWordToRoman(run.text);
    output += capitalise ? capitalised(roman) : roman;
    capitalise = false;
  }
  return output;
}
