// The typing languages: their names, direction, default font and phonetic keyboard.
import {
  arabicPhoneticMap,
  extraLetterMap,
  pashtoPhoneticMap,
  persianPhoneticMap,
  sindhiPhoneticMap,
  urduPhoneticMap,
  type PhoneticMap,
} from "./phoneticMaps";

export * from "./phoneticMaps";
export * from "./phonetic";

export type TextDirection = "rtl" | "ltr";

export interface Language {
  code: string;
  label: string;
  nativeLabel: string;
  dir: TextDirection;
  defaultFontKey: string;
  phoneticMap?: PhoneticMap;
  altMap?: PhoneticMap;
}

export const languages: readonly Language[] = [
  { code: "ur", label: "Urdu", nativeLabel: "اردو", dir: "rtl", defaultFontKey: "noto-nastaliq", phoneticMap: urduPhoneticMap },
  { code: "ar", label: "Arabic", nativeLabel: "العربية", dir: "rtl", defaultFontKey: "amiri", phoneticMap: arabicPhoneticMap },
  { code: "fa", label: "Persian", nativeLabel: "فارسی", dir: "rtl", defaultFontKey: "vazirmatn", phoneticMap: persianPhoneticMap },
  { code: "ps", label: "Pashto", nativeLabel: "پښتو", dir: "rtl", defaultFontKey: "scheherazade", phoneticMap: pashtoPhoneticMap },
  { code: "sd", label: "Sindhi", nativeLabel: "سنڌي", dir: "rtl", defaultFontKey: "lateef", phoneticMap: sindhiPhoneticMap },
  { code: "pnb", label: "Punjabi (Shahmukhi)", nativeLabel: "پنجابی", dir: "rtl", defaultFontKey: "noto-nastaliq", phoneticMap: urduPhoneticMap, altMap: extraLetterMap },
  { code: "skr", label: "Saraiki", nativeLabel: "سرائیکی", dir: "rtl", defaultFontKey: "noto-nastaliq", phoneticMap: urduPhoneticMap, altMap: extraLetterMap },
  { code: "bal", label: "Balochi", nativeLabel: "بلوچی", dir: "rtl", defaultFontKey: "noto-nastaliq", phoneticMap: urduPhoneticMap, altMap: extraLetterMap },
  { code: "ks", label: "Kashmiri", nativeLabel: "کٲشُر", dir: "rtl", defaultFontKey: "noto-nastaliq", phoneticMap: urduPhoneticMap, altMap: extraLetterMap },
  { code: "en", label: "English", nativeLabel: "English", dir: "ltr", defaultFontKey: "noto-sans-arabic" },
];

/** Codes that older stored documents may carry. */
export const languageAliases: Readonly<Record<string, string>> = { "ur-h": "ur", "ar-h": "ar", "fa-h": "fa" };

export const defaultLanguageCode = "ur";

export function getLanguage(code?: string | null): Language {
  const resolved = !code ? defaultLanguageCode : Object.hasOwn(languageAliases, code) ? languageAliases[code] : code;
  return languages.find((language) => language.code === resolved) ?? languages[0];
}

export function resolveLanguageCode(code?: string | null): string {
  return getLanguage(code ?? defaultLanguageCode).code;
}

export interface LanguageFrameDefaults {
  lang: string;
  dir: TextDirection;
  fontKey: string;
  align: "right" | "left";
}

export function languageFrameDefaults(code?: string | null): LanguageFrameDefaults {
  const language = getLanguage(code);
  return {
    lang: language.code,
    dir: language.dir,
    fontKey: language.defaultFontKey,
    align: language.dir === "rtl" ? "right" : "left",
  };
}
