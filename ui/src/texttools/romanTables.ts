// The letter tables of the readable Roman Urdu and of Roman → Urdu.

export const kasra = "\u0650";

export const romanConsonants: ReadonlyMap<string, string> = new Map([
  ["\u0628", "b"], ["\u067E", "p"], ["\u062A", "t"], ["\u0679", "t"], ["\u062B", "s"], ["\u062C", "j"],
  ["\u0686", "ch"], ["\u062D", "h"], ["\u062E", "kh"], ["\u062F", "d"], ["\u0688", "d"], ["\u0630", "z"],
  ["\u0631", "r"], ["\u0691", "r"], ["\u0632", "z"], ["\u0698", "zh"], ["\u0633", "s"], ["\u0634", "sh"],
  ["\u0635", "s"], ["\u0636", "z"], ["\u0637", "t"], ["\u0638", "z"], ["\u063A", "gh"], ["\u0641", "f"],
  ["\u0642", "q"], ["\u06A9", "k"], ["\u0643", "k"], ["\u06AF", "g"], ["\u0644", "l"], ["\u0645", "m"],
  ["\u0646", "n"], ["\u06BA", "n"], ["\u06BE", "h"], ["\u06C3", "t"], ["\u0629", "t"], ["\u06C1", "h"],
  ["\u0647", "h"],
]);

export const romanVowelMarks: ReadonlyMap<string, string> = new Map([
  ["\u064E", "a"], ["\u0650", "i"], ["\u064F", "u"], ["\u0670", "a"], ["\u0656", "i"], ["\u0657", "u"],
  ["\u064B", "an"], ["\u064D", "in"], ["\u064C", "un"],
]);

export const romanPunctuation: ReadonlyMap<string, string> = new Map([
  ["\u06D4", "."], ["\u060C", ","], ["\u061B", ";"], ["\u061F", "?"], ["\u066A", "%"], ["\u066B", "."], ["\u066C", ","],
  ...Array.from({ length: 10 }, (_, digit) => [String.fromCharCode(0x06f0 + digit), String(digit)] as [string, string]),
  ["\uFDF2", "Allah"], ["\uFDFA", "(SAW)"], ["\u0640", ""],
]);

export const transliterationMarks = /[\u0610-\u061A\u064B-\u065F\u0670\u06D6-\u06ED]/;

export const transliterationWordPattern = /[\u0621-\u063A\u0641-\u065F\u0670-\u06D3\u06D5\u06FA-\u06FF\u0610-\u061A\u06D6-\u06ED\u200C]+/g;

/** Tried in this order at each position of a Roman word; "" writes nothing. */
export const romanLetterGroups: readonly (readonly [string, readonly string[]])[] = [
  ["kh", ["\u062E", "\u06A9\u06BE"]],
  ["gh", ["\u063A", "\u06AF\u06BE"]],
  ["sh", ["\u0634"]],
  ["ch", ["\u0686", "\u0686\u06BE"]],
  ["th", ["\u062A\u06BE", "\u0679\u06BE", "\u062B"]],
  ["ph", ["\u067E\u06BE", "\u0641"]],
  ["bh", ["\u0628\u06BE"]],
  ["dh", ["\u062F\u06BE", "\u0688\u06BE"]],
  ["jh", ["\u062C\u06BE"]],
  ["rh", ["\u0691\u06BE", "\u0631\u06BE"]],
  ["zh", ["\u0698"]],
  ["aa", ["\u0627", "\u0622", "\u0639\u0627"]],
  ["ee", ["\u06CC"]],
  ["oo", ["\u0648"]],
  ["ai", ["\u06D2", "\u06CC", "\u0627\u0626", "\u0627\u06CC", "\u0626"]],
  ["ei", ["\u06CC", "\u06D2"]],
  ["au", ["\u0627\u0648", "\u0648"]],
  ["ou", ["\u0648"]],
  ["ay", ["\u06CC", "\u06D2", "\u0626"]],
  ["ey", ["\u06D2", "\u06CC"]],
  ["a", ["", "\u0627", "\u0639", "\u0622"]],
  ["i", ["", "\u06CC", kasra]],
  ["e", ["\u06D2", "\u06CC", "", "\u0639"]],
  ["o", ["\u0648", ""]],
  ["u", ["", "\u0648"]],
  ["b", ["\u0628"]],
  ["p", ["\u067E"]],
  ["t", ["\u062A", "\u0679", "\u0637"]],
  ["d", ["\u062F", "\u0688"]],
  ["r", ["\u0631", "\u0691"]],
  ["z", ["\u0632", "\u0630", "\u0636", "\u0638"]],
  ["s", ["\u0633", "\u0635", "\u062B"]],
  ["h", ["\u06C1", "\u062D", "\u06BE"]],
  ["k", ["\u06A9"]],
  ["q", ["\u0642"]],
  ["g", ["\u06AF"]],
  ["l", ["\u0644"]],
  ["m", ["\u0645"]],
  ["n", ["\u0646", "\u06BA"]],
  ["w", ["\u0648"]],
  ["v", ["\u0648"]],
  ["y", ["\u06CC"]],
  ["f", ["\u0641"]],
  ["j", ["\u062C"]],
  ["x", ["\u06A9\u0633"]],
  ["c", ["\u06A9", "\u0633"]],
  ["'", ["\u0639", "\u0621", ""]],
];

export const wordInitialGroups: ReadonlyMap<string, readonly string[]> = new Map([
  ["a", ["\u0627", "\u0622", "\u0639"]],
  ["aa", ["\u0622", "\u0639\u0627"]],
  ["i", ["\u0627", "\u0627\u06CC", "\u0639"]],
  ["e", ["\u0627", "\u0627\u06CC", "\u0639"]],
  ["u", ["\u0627", "\u0627\u0648", "\u0639"]],
  ["o", ["\u0627\u0648", "\u0627"]],
  ["ai", ["\u0627\u06CC", "\u0627\u06D2", "\u0639\u06CC"]],
  ["au", ["\u0627\u0648"]],
  ["ee", ["\u0627\u06CC"]],
  ["oo", ["\u0627\u0648"]],
  ["ay", ["\u0627\u06D2", "\u0627\u06CC"]],
  ["ey", ["\u0627\u06D2", "\u0627\u06CC"]],
]);

export const wordFinalGroups: ReadonlyMap<string, readonly string[]> = new Map([
  ["a", ["\u0627", "\u06C1", "\u0639"]],
  ["i", ["\u06CC"]],
  ["e", ["\u06D2", "\u06CC"]],
  ["o", ["\u0648"]],
  ["h", ["\u06C1", "\u062D"]],
  ["ah", ["\u06C1"]],
  ["ay", ["\u06D2"]],
  ["ey", ["\u06D2"]],
]);

export const urduDigits = "۰۱۲۳۴۵۶۷۸۹";

export const urduPunctuationOf: Readonly<Record<string, string>> = { ".": "۔", ",": "،", "?": "؟", ";": "؛", "%": "٪" };
