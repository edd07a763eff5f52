// The font catalogue: every font key's label, CSS family and file, built-in and the user's own.
import type { UserFontEntry } from "../host/commandTypes";

export type { UserFontEntry };

export type FontGroup = "Nastaliq" | "Naskh" | "Kufi" | "Sans" | "Persian" | "Display" | "My Fonts";

export interface KashidaCompanion {
  family: string;
  url: string;
}

export interface FontEntry {
  key: string;
  label: string;
  cssFamily: string;
  url: string;
  style: FontGroup;
  kashida?: KashidaCompanion;
  kashidaWordsKey?: string;
  userPath?: string;
}

export const fontGroups: readonly FontGroup[] = ["My Fonts", "Nastaliq", "Naskh", "Kufi", "Sans", "Persian", "Display"];

export function fontEntry(key: string, label: string, file: string, group: FontGroup): FontEntry {
  return { key, label, cssFamily: label, url: "/fonts/" + file, style: group };
}

// These fonts lack U+0640; a generated companion supplies the tatweel stroke.
export const kashidaCompanionFiles: readonly string[] = [
  "NafeesNaskh-Regular.ttf",
  "NafeesPakistaniNaskh-Regular.ttf",
  "NafeesTahreerNaskh-Regular.ttf",
  "NafeesRiqa-Regular.ttf",
];

export function withKashidaCompanion(entry: FontEntry): FontEntry {
  const slash = entry.url.lastIndexOf("/");
  const file = entry.url.slice(slash + 1);
  if (!kashidaCompanionFiles.includes(file)) return entry;
  return {
    ...entry,
    kashida: { family: "Varqel Kashida " + entry.label, url: entry.url.slice(0, slash + 1) + "kashida/Kashida-" + file },
  };
}

// Words of this font are swapped in for stretched words in justified lines.
const kashidaWordsKeys: Readonly<Record<string, string>> = {
  "jameel-noori-nastaleeq": "jameel-noori-kasheeda",
};

function withKashidaWords(entry: FontEntry): FontEntry {
  const wordsKey = kashidaWordsKeys[entry.key];
  return wordsKey ? { ...entry, kashidaWordsKey: wordsKey } : entry;
}

export const builtInFonts: readonly FontEntry[] = [
  // Nastaliq
  fontEntry("noto-nastaliq", "Noto Nastaliq Urdu", "NotoNastaliqUrdu-Regular.ttf", "Nastaliq"),
  fontEntry("gulzar", "Gulzar", "Gulzar-Regular.ttf", "Nastaliq"),
  fontEntry("mirza", "Mirza", "Mirza-Regular.ttf", "Nastaliq"),
  fontEntry("awami-nastaliq", "Awami Nastaliq", "AwamiNastaliq-Regular.ttf", "Nastaliq"),
  fontEntry("mehr-nastaliq", "Mehr Nastaliq Web", "MehrNastaliqWeb-Regular.ttf", "Nastaliq"),
  fontEntry("nafees-nastaleeq", "Nafees Nastaleeq", "NafeesNastaleeq-Regular.ttf", "Nastaliq"),
  fontEntry("jameel-noori-nastaleeq", "Jameel Noori Nastaleeq", "Jameel Noori Nastaleeq Regular.ttf", "Nastaliq"),
  fontEntry("jameel-noori-kasheeda", "Jameel Noori Kasheeda", "Jameel Noori Kasheeda Regular.ttf", "Nastaliq"),
  fontEntry("paktype-tehreer", "PakType Tehreer", "PakTypeTehreer.ttf", "Nastaliq"),
  // Naskh
  fontEntry("noto-naskh", "Noto Naskh Arabic", "NotoNaskhArabic-Regular.ttf", "Naskh"),
  fontEntry("amiri", "Amiri", "Amiri-Regular.ttf", "Naskh"),
  fontEntry("amiri-quran", "Amiri Quran", "AmiriQuran-Regular.ttf", "Naskh"),
  fontEntry("scheherazade", "Scheherazade New", "ScheherazadeNew-Regular.ttf", "Naskh"),
  fontEntry("lateef", "Lateef", "Lateef-Regular.ttf", "Naskh"),
  fontEntry("harmattan", "Harmattan", "Harmattan-Regular.ttf", "Naskh"),
  fontEntry("markazi", "Markazi Text", "Markazi-Regular.ttf", "Naskh"),
  fontEntry("alkalami", "Alkalami", "Alkalami-Regular.ttf", "Naskh"),
  fontEntry("ruwudu", "Ruwudu", "Ruwudu-Regular.ttf", "Naskh"),
  fontEntry("tazmero", "Tazmero", "Tazmero.ttf", "Naskh"),
  fontEntry("nafees-naskh", "Nafees Naskh", "NafeesNaskh-Regular.ttf", "Naskh"),
  fontEntry("nafees-pakistani-naskh", "Nafees Pakistani Naskh", "NafeesPakistaniNaskh-Regular.ttf", "Naskh"),
  fontEntry("nafees-web-naskh", "Nafees Web Naskh", "NafeesWebNaskh-Regular.ttf", "Naskh"),
  fontEntry("nafees-tahreer-naskh", "Nafees Tahreer Naskh", "NafeesTahreerNaskh-Regular.ttf", "Naskh"),
  // Kufi
  fontEntry("noto-kufi", "Noto Kufi Arabic", "NotoKufiArabic-Regular.ttf", "Kufi"),
  fontEntry("reem-kufi", "Reem Kufi", "ReemKufi-Regular.ttf", "Kufi"),
  fontEntry("el-messiri", "El Messiri", "ElMessiri-Regular.ttf", "Kufi"),
  fontEntry("kufam", "Kufam", "Kufam-Regular.ttf", "Kufi"),
  fontEntry("qahiri", "Qahiri", "Qahiri-Regular.ttf", "Kufi"),
  // Sans
  fontEntry("noto-sans-arabic", "Noto Sans Arabic", "NotoSansArabic-Regular.ttf", "Sans"),
  fontEntry("ibm-plex-arabic", "IBM Plex Sans Arabic", "IBMPlexSansArabic-Regular.ttf", "Sans"),
  fontEntry("cairo", "Cairo", "Cairo-Regular.ttf", "Sans"),
  fontEntry("tajawal", "Tajawal", "Tajawal-Regular.ttf", "Sans"),
  fontEntry("almarai", "Almarai", "Almarai-Regular.ttf", "Sans"),
  fontEntry("changa", "Changa", "Changa-Regular.ttf", "Sans"),
  fontEntry("mada", "Mada", "Mada-Regular.ttf", "Sans"),
  fontEntry("rubik", "Rubik", "Rubik-Regular.ttf", "Sans"),
  fontEntry("readex", "Readex Pro", "ReadexPro-Regular.ttf", "Sans"),
  fontEntry("baloo-bhaijaan", "Baloo Bhaijaan 2", "BalooBhaijaan2-Regular.ttf", "Sans"),
  // Persian
  fontEntry("vazirmatn", "Vazirmatn", "Vazirmatn-Regular.ttf", "Persian"),
  fontEntry("vazir", "Vazir", "Vazir-Regular.ttf", "Persian"),
  fontEntry("estedad", "Estedad", "Estedad-Regular.ttf", "Persian"),
  fontEntry("sahel", "Sahel", "Sahel-Regular.ttf", "Persian"),
  fontEntry("samim", "Samim", "Samim-Regular.ttf", "Persian"),
  fontEntry("shabnam", "Shabnam", "Shabnam-Regular.ttf", "Persian"),
  // Display
  fontEntry("aref-ruqaa", "Aref Ruqaa", "Aref-Ruqaa-Regular.ttf", "Display"),
  fontEntry("lalezar", "Lalezar", "Lalezar-Regular.ttf", "Display"),
  fontEntry("rakkas", "Rakkas", "Rakkas-Regular.ttf", "Display"),
  fontEntry("jomhuria", "Jomhuria", "Jomhuria-Regular.ttf", "Display"),
  fontEntry("katibeh", "Katibeh", "Katibeh-Regular.ttf", "Display"),
  fontEntry("vibes", "Vibes", "Vibes-Regular.ttf", "Display"),
  fontEntry("lemonada", "Lemonada", "Lemonada-Regular.ttf", "Display"),
  fontEntry("marhey", "Marhey", "Marhey-Regular.ttf", "Display"),
  fontEntry("aref-ruqaa-ink", "Aref Ruqaa Ink", "ArefRuqaaInk-Regular.ttf", "Display"),
  fontEntry("badeen-display", "Badeen Display", "BadeenDisplay-Regular.ttf", "Display"),
  fontEntry("blaka", "Blaka", "Blaka-Regular.ttf", "Display"),
  fontEntry("blaka-hollow", "Blaka Hollow", "BlakaHollow-Regular.ttf", "Display"),
  fontEntry("blaka-ink", "Blaka Ink", "BlakaInk-Regular.ttf", "Display"),
  fontEntry("handjet", "Handjet", "Handjet-Variable.ttf", "Display"),
  fontEntry("playpen-arabic", "Playpen Sans Arabic", "PlaypenSansArabic-Variable.ttf", "Display"),
  fontEntry("reem-kufi-fun", "Reem Kufi Fun", "ReemKufiFun-Variable.ttf", "Display"),
  fontEntry("reem-kufi-ink", "Reem Kufi Ink", "ReemKufiInk-Regular.ttf", "Display"),
  fontEntry("cairo-play", "Cairo Play", "CairoPlay-Variable.ttf", "Display"),
  fontEntry("alyamama", "Alyamama", "Alyamama-Variable.ttf", "Display"),
  fontEntry("oi", "Oi", "Oi-Regular.ttf", "Display"),
  fontEntry("paktype-naqsh", "PakType Naqsh", "PakTypeNaqsh.ttf", "Display"),
  fontEntry("paktype-ajrak", "PakType Ajrak", "PakTypeAjrak.ttf", "Display"),
  fontEntry("nafees-riqa", "Nafees Riqa", "NafeesRiqa-Regular.ttf", "Display"),
].map((entry) => withKashidaWords(withKashidaCompanion(entry)));

export const fallbackFontKey = "noto-nastaliq";

/** Keys older documents carry for fonts that are no longer offered. */
export const legacyFontAliases: Readonly<Record<string, string>> = {
  "zelvor-kufi": "noto-kufi",
  "tolvane-kufi": "noto-kufi",
  "frank-ruhl": "noto-sans-arabic",
  "noto-hebrew": "noto-sans-arabic",
  "noto-serif-hebrew": "noto-sans-arabic",
  heebo: "noto-sans-arabic",
  assistant: "noto-sans-arabic",
  "david-libre": "noto-sans-arabic",
  "suez-one": "noto-sans-arabic",
  alef: "noto-sans-arabic",
  "secular-one": "noto-sans-arabic",
  bellefair: "noto-sans-arabic",
};

export const userFontKeyPrefix = "user:";

export function userFontKey(name: string): string {
  return userFontKeyPrefix + name;
}

let userFontEntries: readonly FontEntry[] = [];

export function setUserFontEntries(entries: readonly FontEntry[]): void {
  userFontEntries = entries;
}

export function getUserFontEntries(): readonly FontEntry[] {
  return userFontEntries;
}

/** Catalogue entries for the host's list, in its order; a repeated name (any case) gets " (2)", " (3)" … */
export function userFontCatalogueEntries(list: readonly UserFontEntry[]): FontEntry[] {
  const taken = new Set<string>();
  return list.map((record) => {
    let label = record.name;
    for (let n = 2; taken.has(label.toLowerCase()); n += 1) label = `${record.name} (${n})`;
    taken.add(label.toLowerCase());
    return {
      key: userFontKey(label),
      label,
      cssFamily: "VQ User " + label,
      url: "",
      style: "My Fonts",
      userPath: record.path,
    };
  });
}

export function listAllFonts(): FontEntry[] {
  return [...userFontEntries, ...builtInFonts];
}

export function findFont(key: string | null | undefined): FontEntry | undefined {
  if (!key) return undefined;
  const resolved = Object.hasOwn(legacyFontAliases, key) ? legacyFontAliases[key] : key;
  return (
    builtInFonts.find((entry) => entry.key === resolved) ??
    userFontEntries.find((entry) => entry.key === resolved)
  );
}

export function getFontOrDefault(key: string | null | undefined): FontEntry {
  return findFont(key) ?? builtInFonts[0];
}

/** A label for any key, also one the catalogue no longer holds (old-font_name shows as Old Font Name). */
export function fontLabel(key: string): string {
  const entry = findFont(key);
  if (entry) return entry.label;
  if (key.startsWith(userFontKeyPrefix)) return key.slice(userFontKeyPrefix.length);
  return key
    .replace(/[-_]+/g, " ")
    .replace(/(^|\s)(\S)/g, (_, space: string, letter: string) => space + letter.toUpperCase());
}

export function fontFamilyStack(key: string | null | undefined): string {
  const entry = getFontOrDefault(key);
  const families = [`"${entry.cssFamily}"`];
  if (entry.kashida) families.push(`"${entry.kashida.family}"`);
  families.push("serif");
  return families.join(", ");
}
