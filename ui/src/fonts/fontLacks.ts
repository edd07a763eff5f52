// Built-in fonts that lack letters some languages need beyond Urdu, and those letters.
import { builtInFonts } from "./catalogue";

// The fonts that carry every Punjabi, Saraiki and Kashmiri letter.
const fullArabicScript = new Set([
  "noto-nastaliq", "mirza", "awami-nastaliq", "paktype-tehreer", "noto-naskh", "amiri", "scheherazade", "lateef",
  "harmattan", "noto-kufi", "kufam", "noto-sans-arabic", "ibm-plex-arabic", "mada", "estedad", "jomhuria", "katibeh",
  "paktype-naqsh", "paktype-ajrak",
]);

const lackingPunjabiLetters = builtInFonts.map((font) => font.key).filter((key) => !fullArabicScript.has(key));
const lackingBalochiLetters = [
  "amiri-quran", "alkalami", "ruwudu", "tajawal", "rubik", "readex", "sahel", "samim", "shabnam", "vibes",
];

/** Built-in font keys per typing language whose fonts lack some of its letters; user fonts never. */
export const fontsLackingLetters: Readonly<Record<string, readonly string[]>> = {
  pnb: lackingPunjabiLetters,
  skr: lackingPunjabiLetters,
  ks: lackingPunjabiLetters,
  bal: lackingBalochiLetters,
};

/** The letters each warned language needs beyond Urdu. */
export const languageLetters: Readonly<Record<string, string>> = {
  pnb: "ݨ ݪ",
  skr: "ٻ ڄ ݙ ڳ ݨ",
  bal: "ٹ ڈ ڑ ژ ے",
  ks: "ٲ ٳ ۆ ۄ ێ ؠ",
};

/** The fonts to warn about for a frame's language: empty unless it has letters of its own. */
export function fontsLackingLettersOf(lang: string | null | undefined): ReadonlySet<string> {
  if (!lang || !Object.hasOwn(languageLetters, lang)) return new Set();
  return new Set(fontsLackingLetters[lang] ?? []);
}
