// Urdu → Roman in the letter-by-letter capitals of the program's older editions.

const classicRows: [string, string][] = [
  ["\u0627\u0675\u0673\u0623\u0639\u0621", "A"],
  ["\u0622", "AA"],
  ["\u0625", "I"],
  ["\u0628", "B"],
  ["\u067E", "P"],
  ["\u062A\u0637\u0679\u06C3", "T"],
  ["\u062B\u0633\u0635", "S"],
  ["\u062C", "J"],
  ["\u0686", "CH"],
  ["\u062D\u0647\u0629\u06C1\u06BE", "H"],
  ["\u06C2", "AH"],
  ["\u062E", "KH"],
  ["\u062F\u0688", "D"],
  ["\u0630\u0632\u0636\u0638\u068E", "Z"],
  ["\u0698", "ZH"],
  ["\u0631\u0691", "R"],
  ["\u0634", "SH"],
  ["\u063A", "GH"],
  ["\u0641", "F"],
  ["\u0642", "Q"],
  ["\u06A9\u0643", "K"],
  ["\u06AF", "G"],
  ["\u0644", "L"],
  ["\u0645", "M"],
  ["\u0646\u06BA", "N"],
  ["\u0648\u0624", "O"],
  ["\u0649\u0626\u06CC", "Y"],
  ["\u064A\u06D2\u06D3", "E"],
  ["\u064E\u0670", "A"],
  ["\u0650\u0656", "I"],
  ["\u064F\u0657", "U"],
  ["\u064B", "AN"],
  ["\u064D", "IN"],
  ["\u064C", "UN"],
  ["\u06D4", "."],
  ["\u060C", ","],
  ["\u061B", ";"],
  ["\u061F", "?"],
  ["\u066A", "%"],
  ["\u066B", "."],
  ["\u066C", ","],
  ["\uFDF2", "ALLAH"],
  ["\uFDFA", "(SAW)"],
];

export const classicRomanLetters: ReadonlyMap<string, string> = new Map([
  ...classicRows.flatMap(([characters, roman]) => Array.from(characters, (character) => [character, roman] as [string, string])),
  ...Array.from({ length: 10 }, (_, digit) => [String.fromCharCode(0x06f0 + digit), String(digit)] as [string, string]),
]);

export const classicDroppedMarks = /[\u0652-\u0655\u0658-\u065F\u0610-\u061A\u06D6-\u06ED\u0640\u200C\u200D]/;

const doubledEnding = /(CH|SH|KH|GH|ZH|[B-DF-HJ-NP-TV-Z])$/;

export function urduToRomanClassic(text: string): string {
  let output = "";
  for (const character of text.normalize("NFC")) {
    if (character === "\u0651") {
      const ending = doubledEnding.exec(output);
      if (ending) output += ending[1];
    } else if (!classicDroppedMarks.test(character)) {
      output += classicRomanLetters.get(character) ?? character;
    }
  }
  return output;
}
