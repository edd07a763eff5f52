// Names and code points of whatever a key types or a symbol inserts, for the details panel.
import { dottedCircle, letterNames, symbolIndex } from "./symbols";

export interface CharacterDescription {
  name: string;
  urdu?: string;
  note?: string;
  code: string;
  mark: boolean;
}

const combiningMark = /^[\u0610-\u061A\u064B-\u065F\u0670\u06D6-\u06DC\u06DF-\u06E8\u06EA-\u06ED]$/;

export const markNote = "Goes on the letter before the cursor.";

const asciiPunctuationNames: Readonly<Record<string, string>> = {
  ".": "Full stop", ",": "Comma", ";": "Semicolon", ":": "Colon", "'": "Apostrophe", "\"": "Quotation mark",
  "?": "Question mark", "!": "Exclamation mark", "-": "Hyphen", _: "Underscore", "(": "Opening bracket",
  ")": "Closing bracket", "[": "Opening square bracket", "]": "Closing square bracket", "{": "Opening brace",
  "}": "Closing brace", "/": "Slash", "\\": "Backslash", "|": "Vertical bar", "@": "At sign", "#": "Number sign",
  $: "Dollar sign", "%": "Percent sign", "^": "Caret", "&": "Ampersand", "*": "Asterisk", "+": "Plus sign",
  "=": "Equals sign", "<": "Less-than sign", ">": "Greater-than sign", "`": "Grave accent", "~": "Tilde",
};

export function isCombiningMark(text: string): boolean {
  return combiningMark.test(text);
}

/** "U+" and at least four upper-case hex digits per code point, separated by spaces. */
export function codePointsText(text: string): string {
  return Array.from(text, (character) => "U+" + character.codePointAt(0)!.toString(16).toUpperCase().padStart(4, "0")).join(" ");
}

/** A mark drawn on a dotted circle so that it can be seen alone. */
export function markDisplay(character: string): string {
  return isCombiningMark(character) ? dottedCircle + character : character;
}

function knownNames(text: string): { name: string; urdu?: string } | undefined {
  return symbolIndex().get(text) ?? letterNames.get(text);
}

function names(text: string, mark: boolean): { name: string; urdu?: string } {
  const known = knownNames(text);
  if (known) return { name: known.name, urdu: known.urdu };
  const characters = Array.from(text);
  if (characters.length > 1) {
    const parts = characters.map(knownNames);
    if (parts.every((part) => part !== undefined)) return { name: parts.map((part) => part!.name).join(" + "), urdu: text };
  }
  if (/^[A-Za-z]$/.test(text)) return { name: `Letter ${text}` };
  if (/^[0-9]$/.test(text)) return { name: `Digit ${text}` };
  if (asciiPunctuationNames[text]) return { name: asciiPunctuationNames[text] };
  return { name: mark ? "Mark" : "Character" };
}

export function describeCharacter(text: string): CharacterDescription {
  const mark = isCombiningMark(text);
  return { ...names(text, mark), ...(mark ? { note: markNote } : {}), code: codePointsText(text), mark };
}
