// Phonetic keyboards: the Latin key typed and the text it produces.

export type PhoneticMap = Readonly<Record<string, string>>;

// Urdu; also Punjabi (Shahmukhi), Saraiki, Balochi and Kashmiri.
export const urduPhoneticMap: PhoneticMap = {
  a: "\u0627", b: "\u0628", c: "\u0686", d: "\u062F", e: "\u0639", f: "\u0641", g: "\u06AF",
  h: "\u06BE", i: "\u06CC", j: "\u062C", k: "\u06A9", l: "\u0644", m: "\u0645", n: "\u0646",
  o: "\u06C1", p: "\u067E", q: "\u0642", r: "\u0631", s: "\u0633", t: "\u062A", u: "\u0621",
  v: "\u0637", w: "\u0648", x: "\u0634", y: "\u06D2", z: "\u0632", A: "\u0653", B: "\u0613",
  C: "\u062B", D: "\u0688", E: "\u0611", F: "\u0656", G: "\u063A", H: "\u062D", I: "\u0670",
  J: "\u0636", K: "\u062E", L: "\u0612", M: "\u0625", N: "\u06BA", O: "\u06C3", P: "\u064F",
  Q: "\u0652", R: "\u0691", S: "\u0635", T: "\u0679", U: "\u0657", V: "\u0638", W: "\uFDFA",
  X: "\u0698", Y: "\u0601", Z: "\u0630", "1": "\u06F1", "2": "\u06F2", "3": "\u06F3",
  "4": "\u06F4", "5": "\u06F5", "6": "\u06F6", "7": "\u06F7", "8": "\u06F8", "9": "\u06F9",
  "0": "\u06F0", "`": "\u064B", "~": "\u064D", "@": "\u066C", "#": "\u060D", $: "\u0626",
  "%": "\u064A", "^": "\u0610", "&": "\u0654", "*": "\u064C", "-": "\u0623", _: "\u0651",
  "=": "\u0624", "+": "\u0622", "\\": "\uFDF2", "|": "\u0640", "{": "\u2018", "}": "\u2019",
  ";": "\u061B", ":": ":", "'": ".", "\"": "-", ",": "\u060C", ".": "\u06D4", "/": "\u0652",
  "?": "\u061F", "<": "\u0650", ">": "\u064E",
};

// Harakat keys shared by the Arabic, Persian, Pashto and Sindhi keyboards; they win over the base maps.
export const arabicDiacriticKeys: PhoneticMap = { "[": "\u064E", "]": "\u064F", "\\": "\u0652" };

// Arabic, before the harakat keys.
const arabicBaseMap: PhoneticMap = {
  a: "\u0627", b: "\u0628", c: "\u0635", d: "\u062F", e: "\u0639", f: "\u0641", g: "\u063A",
  h: "\u0647", i: "\u064A", j: "\u062C", k: "\u0643", l: "\u0644", m: "\u0645", n: "\u0646",
  o: "\u0647", p: "\u062B", q: "\u0642", r: "\u0631", s: "\u0633", t: "\u062A", u: "\u0621",
  v: "\u0637", w: "\u0648", x: "\u0634", y: "\u064A", z: "\u0632", A: "\u0622", B: "\u0621",
  C: "\u062B", D: "\u0636", E: "\u0670", F: "\u0623", G: "\u0625", H: "\u062D", I: "\u0650",
  J: "\u0636", K: "\u062E", L: "\u0644\u0627", M: "\u0651", N: "\u06BA", O: "\u0629", P: "\u064F",
  Q: "\u064B", R: "\u0631", S: "\u0635", T: "\u0637", U: "\u0626", V: "\u0638", W: "\u0624",
  X: "\u0638", Y: "\u064D", Z: "\u0630", ";": "\u061B", "'": "\u0639", ",": "\u060C", ".": ".",
  "?": "\u061F",
};
export const arabicPhoneticMap: PhoneticMap = { ...arabicBaseMap, ...arabicDiacriticKeys };

// Persian, before the harakat keys.
const persianBaseMap: PhoneticMap = {
  a: "\u0627", b: "\u0628", c: "\u0686", d: "\u062F", e: "\u0639", f: "\u0641", g: "\u06AF",
  h: "\u062D", i: "\u06CC", j: "\u062C", k: "\u06A9", l: "\u0644", m: "\u0645", n: "\u0646",
  o: "\u0647", p: "\u067E", q: "\u0642", r: "\u0631", s: "\u0633", t: "\u062A", u: "\u0621",
  v: "\u0637", w: "\u0648", x: "\u0634", y: "\u06CC", z: "\u0632", A: "\u0622", B: "\u0621",
  C: "\u062B", D: "\u0630", E: "\u0670", F: "\u0623", G: "\u063A", H: "\u0647", I: "\u0650",
  J: "\u0636", K: "\u062E", L: "\u0644\u0627", M: "\u0651", N: "\u06BA", O: "\u0629", P: "\u064F",
  Q: "\u064B", R: "\u0631", S: "\u0635", T: "\u0637", U: "\u0626", V: "\u0638", W: "\u0624",
  X: "\u0638", Y: "\u064D", Z: "\u0698", ";": "\u061B", ",": "\u060C", ".": ".", "?": "\u061F",
};
export const persianPhoneticMap: PhoneticMap = { ...persianBaseMap, ...arabicDiacriticKeys };

// Pashto, before the harakat keys.
const pashtoBaseMap: PhoneticMap = {
  a: "\u0627", b: "\u0628", c: "\u0686", d: "\u062F", e: "\u06D0", f: "\u0641", g: "\u06AB",
  h: "\u0647", i: "\u064A", j: "\u062C", k: "\u06A9", l: "\u0644", m: "\u0645", n: "\u0646",
  o: "\u0648", p: "\u067E", q: "\u0642", r: "\u0631", s: "\u0633", t: "\u062A", u: "\u0639",
  v: "\u0648", w: "\u0648", x: "\u069A", y: "\u06CC", z: "\u0632", A: "\u0622", B: "\u062B",
  C: "\u0685", D: "\u0689", E: "\u0626", G: "\u063A", H: "\u062D", I: "\u0650", J: "\u0681",
  K: "\u062E", M: "\u0651", N: "\u06BC", O: "\u0630", P: "\u0635", Q: "\u0636", R: "\u0693",
  S: "\u0634", T: "\u067C", U: "\u0624", V: "\u0637", W: "\u0638", X: "\u0698", Y: "\u06CD",
  Z: "\u0696", ";": "\u061B", ",": "\u060C", ".": ".", "?": "\u061F",
};
export const pashtoPhoneticMap: PhoneticMap = { ...pashtoBaseMap, ...arabicDiacriticKeys };

// Sindhi, before the harakat keys.
const sindhiBaseMap: PhoneticMap = {
  a: "\u0627", b: "\u0628", c: "\u0686", d: "\u062F", e: "\u064A", f: "\u0641", g: "\u06AF",
  h: "\u06BE", i: "\u064A", j: "\u062C", k: "\u06AA", l: "\u0644", m: "\u0645", n: "\u0646",
  o: "\u0648", p: "\u067E", q: "\u0642", r: "\u0631", s: "\u0633", t: "\u062A", u: "\u0639",
  v: "\u0648", w: "\u0648", x: "\u0634", y: "\u064A", z: "\u0632", A: "\u0622", B: "\u067B",
  C: "\u0687", D: "\u068A", E: "\u0637", F: "\u06A6", G: "\u06B3", H: "\u062D", I: "\u062E",
  J: "\u0684", K: "\u06A9", L: "\u063A", M: "\u06B1", N: "\u06BB", O: "\u068C", P: "\u0680",
  Q: "\u0636", R: "\u0699", S: "\u0635", T: "\u067D", U: "\u067A", V: "\u067F", W: "\u068F",
  X: "\u068D", Y: "\u0683", Z: "\u0630", ";": "\u061B", ",": "\u060C", ".": "\u06D4",
  "?": "\u061F",
};
export const sindhiPhoneticMap: PhoneticMap = { ...sindhiBaseMap, ...arabicDiacriticKeys };

// Letters of Punjabi, Saraiki, Balochi and Kashmiri that the Urdu keyboard lacks, reached by the extra-letter chord.
export const extraLetterMap: PhoneticMap = {
  n: "\u0768", l: "\u076A", b: "\u067B", j: "\u0684", d: "\u0759", g: "\u06B3", a: "\u0672",
  i: "\u0673", o: "\u06C6", w: "\u06C4", e: "\u06CE", y: "\u0620", u: "\u0655", v: "\u065A",
  x: "\u065B",
};
