// The symbol catalogue of the on-screen keyboard and Insert ▸ Symbols, and the names of the
// letters its keys type. English and Urdu names are shown side by side.
import { commandSpecs } from "../shell/commandTable";
import { keySpecsForPlatform } from "../shell/shortcutKeys";

export interface SymbolItem {
  text: string;
  name: string;
  urdu?: string;
  glyph?: string;
  wide?: boolean;
  keys?: string;
}

export interface SymbolGroup {
  title: string;
  short: string;
  hint: string;
  items: readonly SymbolItem[];
}

export const dottedCircle = "\u25CC";

/** A mark that needs a base to be seen: shown on a dotted circle. */
export function symbolItem(text: string, name: string, urdu?: string): SymbolItem {
  return { text, name, urdu, glyph: dottedCircle + text };
}

const item = (text: string, name: string, urdu: string, extra: Partial<SymbolItem> = {}): SymbolItem => ({ text, name, urdu, ...extra });
const wide = (text: string, name: string, urdu: string): SymbolItem => item(text, name, urdu, { wide: true });
const shortcutOf = (id: string) => keySpecsForPlatform(commandSpecs.find((command) => command.id === id)?.keys)[0];

const urduDigitNames = ["صفر", "ایک", "دو", "تین", "چار", "پانچ", "چھ", "سات", "آٹھ", "نو"];

export const symbolGroups: readonly SymbolGroup[] = [
  {
    title: "Aerab (diacritics)",
    short: "Aerab",
    hint: "Vowel and pronunciation marks — placed on the letter before the cursor",
    items: [
      symbolItem("\u064E", "Zabar (fatha)", "زبر"),
      symbolItem("\u0650", "Zer (kasra)", "زیر"),
      symbolItem("\u064F", "Pesh (damma)", "پیش"),
      symbolItem("\u0651", "Shad (shadda)", "شد"),
      symbolItem("\u0652", "Sukoon / Jazm", "جزم"),
      symbolItem("\u064B", "Do zabar (tanween)", "دو زبر"),
      symbolItem("\u064D", "Do zer (tanween)", "دو زیر"),
      symbolItem("\u064C", "Do pesh (tanween)", "دو پیش"),
      symbolItem("\u0670", "Khari zabar", "کھڑا زبر"),
      symbolItem("\u0656", "Khari zer", "کھڑی زیر"),
      symbolItem("\u0657", "Ulta pesh", "الٹا پیش"),
      symbolItem("\u0654", "Hamza above", "ہمزہ"),
      symbolItem("\u0653", "Madd", "مد"),
      symbolItem("\u0658", "Noon ghunna mark", "نون غنہ کی علامت"),
    ],
  },
  {
    title: "Religious & honorifics",
    short: "Honorifics",
    hint: "Ligatures and honorific signs used after sacred names",
    items: [
      item("\uFDF2", "Allah", "اللہ"),
      wide("\uFDFA", "Sallallahu Alaihi Wasallam", "صلی اللہ علیہ وسلم"),
      item("\u0610", "Sallallahu Alaihi Wasallam (small sign)", "صلی اللہ علیہ وسلم کی علامت", { glyph: "مـؐ" }),
      wide("\uFDFB", "Jalla Jalaluhu", "جل جلالہ"),
      wide("\uFDFE", "Subhanahu wa Ta'ala", "سبحانہ و تعالیٰ"),
      wide("\uFDFF", "Azza wa Jall", "عز و جل"),
      item("\uFDF4", "Muhammad", "محمد"),
      item("\uFDF6", "Rasool", "رسول"),
      item("\uFDF3", "Akbar", "اکبر"),
      wide("\uFD4C", "Sallallahu Alaihi wa Aalihi wa Sallam", "صلی اللہ علیہ وآلہ وسلم"),
      wide("\uFD46", "Sallallahu Alaihi wa Aalih", "صلی اللہ علیہ وآلہ"),
      wide("\uFD4A", "Alaihis Salatu was Salaam", "علیہ الصلوٰۃ والسلام"),
      wide("\uFD47", "Alaihis Salaam (ligature)", "علیہ السلام"),
      wide("\uFD4D", "Alaihas Salaam", "علیہا السلام"),
      wide("\uFD48", "Alaihimus Salaam", "علیہم السلام"),
      wide("\uFD41", "Radi Allahu Anhu (ligature)", "رضی اللہ عنہ"),
      wide("\uFD42", "Radi Allahu Anha", "رضی اللہ عنہا"),
      wide("\uFD43", "Radi Allahu Anhum", "رضی اللہ عنہم"),
      wide("\uFD40", "Rahimahullah", "رحمہ اللہ"),
      wide("\uFD4F", "Rahimahumullah", "رحمہم اللہ"),
      wide("\uFD4B", "Quddisa Sirruhu", "قدس سرہ"),
      item("\u0611", "Alaihis Salaam", "علیہ السلام کی علامت", { glyph: "مـؑ" }),
      item("\u0613", "Radi Allahu Anhu", "رضی اللہ عنہ کی علامت", { glyph: "مـؓ" }),
      item("\u0612", "Rahmatullah Alaih", "رحمۃ اللہ علیہ کی علامت", { glyph: "مـؒ" }),
      wide("\uFDFD", "Bismillah", "بسم اللہ الرحمٰن الرحیم"),
      item("\uFD3E", "Ornate bracket (opening)", "آرائشی قوس (کھلنے والی)", { keys: shortcutOf("insert.ornateOpen") }),
      item("\uFD3F", "Ornate bracket (closing)", "آرائشی قوس (بند ہونے والی)", { keys: shortcutOf("insert.ornateClose") }),
    ],
  },
  {
    title: "Quranic signs",
    short: "Quranic",
    hint: "Ayah, sajdah and waqf (pause) signs used in Quranic text",
    items: [
      item("\u06DD", "End of ayah", "آیت کا نشان"),
      item("\u06DE", "Rub el Hizb", "ربع الحزب"),
      item("\u06E9", "Place of sajdah", "سجدے کا نشان"),
      symbolItem("\u06D6", "Waqf: Sila (pause permitted, joining better)", "وقف صلے"),
      symbolItem("\u06D7", "Waqf: Qila (pause better)", "وقف قلے"),
      symbolItem("\u06D8", "Waqf lazim (pause required)", "وقف لازم"),
      symbolItem("\u06D9", "Waqf: La (do not pause)", "وقف لا"),
      symbolItem("\u06DA", "Waqf jaiz (pause permitted)", "وقف جائز"),
      symbolItem("\u06DB", "Waqf: Muanaqa (pause at one of two)", "معانقہ"),
      symbolItem("\u06DC", "Waqf: Saktah (brief pause)", "سکتہ"),
      item("\uFDF0", "Salla (Quranic stop sign)", "صلے"),
      item("\uFDF1", "Qala (Quranic stop sign)", "قلے"),
    ],
  },
  {
    title: "Urdu signs",
    short: "Urdu signs",
    hint: "Signs used in Urdu writing: poetry, dates, page and footnote marks",
    items: [
      symbolItem("\u0614", "Takhallus sign (over a poet's pen-name)", "تخلص کا نشان"),
      item("\u060E", "Poetic verse sign", "بیت کا نشان"),
      item("\u060F", "Misra sign", "مصرع کا نشان"),
      item("\u0601", "Sanah (year) sign — type before the year", "سنہ", { glyph: "؁۲۰۲۶" }),
      item("\u0600", "Number sign — type before a number", "نمبر کا نشان", { glyph: "؀۱۲" }),
      item("\u0603", "Safha (page) sign — type before the page number", "صفحہ", { glyph: "؃۱۲" }),
      item("\u0602", "Footnote marker", "حاشیے کا نشان", { glyph: "؂۱" }),
      item("\u0604", "Samvat (year) sign", "سمت", { glyph: "؄۲۰" }),
      item("\u060D", "Date separator", "تاریخ کا فاصل"),
      item("\u066D", "Five-pointed star", "پانچ کونوں والا ستارہ"),
      item("\u0609", "Per mille sign", "فی ہزار"),
      item("\u20A8", "Rupee sign", "روپیہ"),
    ],
  },
  {
    title: "Punctuation",
    short: "Punctuation",
    hint: "Urdu and Arabic punctuation marks",
    items: [
      item("\u06D4", "Full stop (khatma)", "ختمہ"),
      item("\u060C", "Comma (sakta)", "سکتہ"),
      item("\u061B", "Semicolon (waqfa)", "وقفہ"),
      item("\u061F", "Question mark", "سوالیہ نشان"),
      item("!", "Exclamation mark", "ندائیہ نشان"),
      item("\u066A", "Percent sign", "فیصد"),
      item("\u066B", "Decimal separator", "اعشاریہ"),
      item("\u066C", "Thousands separator", "ہزار کا فاصل"),
      item("\u00AB", "Opening quote «", "واوین (شروع)"),
      item("\u00BB", "Closing quote »", "واوین (آخر)"),
      item("\u061E", "Triple dot punctuation", "تین نقطے"),
      item("\u0640", "Kashida (tatweel)", "کشیدہ"),
      item("\u200C", "Half space (ZWNJ)", "نیم فاصلہ", { glyph: "ZWNJ" }),
      item("\u200D", "Zero-width joiner", "جوڑنے والا", { glyph: "ZWJ" }),
    ],
  },
  {
    title: "Digits",
    short: "Digits",
    hint: "Urdu / Persian and Arabic numerals",
    items: [
      ...urduDigitNames.map((urdu, value) => item(String.fromCharCode(0x06f0 + value), `Urdu digit ${value}`, urdu)),
      ...urduDigitNames.map((urdu, value) => item(String.fromCharCode(0x0660 + value), `Arabic digit ${value}`, urdu)),
    ],
  },
  {
    title: "Other signs",
    short: "Other",
    hint: "Common typographic signs",
    items: [
      item("\u2022", "Bullet •", "نقطہ"),
      item("\u25CF", "Black circle ●", "سیاہ دائرہ"),
      item("\u25A0", "Black square ■", "سیاہ مربع"),
      item("\u2605", "Star ★", "ستارہ"),
      item("\u262A", "Star and crescent ☪", "چاند تارا"),
      item("\u263E", "Crescent ☾", "ہلال"),
      item("\u2713", "Check mark ✓", "درست کا نشان"),
      item("\u00A9", "Copyright ©", "جملہ حقوق محفوظ"),
      item("\u00AE", "Registered ®", "رجسٹرڈ"),
      item("\u2014", "Em dash —", "لمبی لکیر"),
      item("\u2026", "Ellipsis …", "تین نقطے"),
    ],
  },
];

const letterRows: [number, string, string][] = [
  [0x0627, "Alif", "الف"], [0x0622, "Alif madd", "الف ممدودہ"], [0x0623, "Alif with hamza", "الف مع ہمزہ"],
  [0x0625, "Alif with hamza below", "الف مع زیریں ہمزہ"], [0x0671, "Alif wasla", "الف وصلہ"], [0x0628, "Bay", "بے"],
  [0x067e, "Pay", "پے"], [0x062a, "Tay", "تے"], [0x0679, "Ttay", "ٹے"], [0x062b, "Say", "ثے"], [0x062c, "Jeem", "جیم"],
  [0x0686, "Chay", "چے"], [0x062d, "Bari hay", "بڑی حے"], [0x062e, "Khay", "خے"], [0x062f, "Daal", "دال"],
  [0x0688, "Ddaal", "ڈال"], [0x0630, "Zaal", "ذال"], [0x0631, "Ray", "رے"], [0x0691, "Rray", "ڑے"], [0x0632, "Zay", "زے"],
  [0x0698, "Zhay", "ژے"], [0x0633, "Seen", "سین"], [0x0634, "Sheen", "شین"], [0x0635, "Suaad", "صاد"],
  [0x0636, "Zuaad", "ضاد"], [0x0637, "Toay", "طوئے"], [0x0638, "Zoay", "ظوئے"], [0x0639, "Ain", "عین"],
  [0x063a, "Ghain", "غین"], [0x0641, "Fay", "فے"], [0x0642, "Qaaf", "قاف"], [0x06a9, "Kaaf", "کاف"],
  [0x06af, "Gaaf", "گاف"], [0x0644, "Laam", "لام"], [0x0645, "Meem", "میم"], [0x0646, "Noon", "نون"],
  [0x06ba, "Noon ghunna", "نون غنہ"], [0x0648, "Wao", "واؤ"], [0x0624, "Wao with hamza", "واؤ مع ہمزہ"],
  [0x06c1, "Choti hay (gol hay)", "گول ہ"], [0x06c2, "Hay with hamza", "ہ مع ہمزہ"],
  [0x06c3, "Tay marbuta (gol tay)", "گول ۃ"], [0x0629, "Arabic tay marbuta", "عربی تائے مربوطہ"],
  [0x06be, "Do-chashmi hay", "دو چشمی ہ"], [0x0621, "Hamza", "ہمزہ"], [0x06cc, "Choti yay", "چھوٹی ی"],
  [0x0626, "Yay with hamza", "ی مع ہمزہ"], [0x06d2, "Bari yay", "بڑی ے"], [0x06d3, "Bari yay with hamza", "بڑی ے مع ہمزہ"],
  [0x064a, "Arabic yay", "عربی ی"], [0x0649, "Alif maqsura", "الف مقصورہ"], [0x0643, "Arabic kaaf", "عربی کاف"],
  [0x0647, "Arabic hay", "عربی ہ"], [0x0640, "Kashida (tatweel)", "کشیدہ"], [0x200c, "Half space (ZWNJ)", "نیم فاصلہ"],
  [0x200d, "Zero-width joiner", "جوڑنے والا"], [0x06bb, "Nnoon (Sindhi/Punjabi)", "ڻون"], [0x0768, "Nnoon (Punjabi)", "ݨون"],
  [0x0684, "Implosive jeem (Saraiki)", "ڄیم"], [0x067b, "Implosive bay (Saraiki)", "ٻے"],
  [0x0759, "Implosive daal (Saraiki)", "ݙال"], [0x06b3, "Implosive gaaf (Saraiki)", "ڳاف"], [0x0683, "Nyay", "ڃے"],
  [0x0699, "Rray (Sindhi)", "ڙے"], [0x069a, "Kheen (Pashto)", "ښین"], [0x0696, "Gay (Pashto)", "ږے"],
  [0x0681, "Dzay (Pashto)", "ځے"], [0x0685, "Tsay (Pashto)", "څے"], [0x0689, "Ddaal (Pashto)", "ډال"],
  [0x067c, "Ttay (Pashto)", "ټے"], [0x06bc, "Nnoon (Pashto)", "ڼون"], [0x06d0, "Yay (Pashto)", "ې"],
  [0x06cd, "Yay with tail (Pashto)", "ۍ"], [0x0672, "Alif with wavy hamza (Kashmiri)", "ٲ"],
  [0x06c6, "Wao with V (Kashmiri)", "ۆ"], [0x06ce, "Yay with V (Kashmiri)", "ێ"], [0x0020, "Space", "خالی جگہ"],
];

export const letterNames: ReadonlyMap<string, { name: string; urdu: string }> = new Map(
  letterRows.map(([code, name, urdu]) => [String.fromCharCode(code), { name, urdu }]),
);

export interface SymbolEntry {
  name: string;
  urdu?: string;
  group: string;
}

let index: Map<string, SymbolEntry> | null = null;

/** Every symbol by its text; the first item with a text wins. */
export function symbolIndex(): ReadonlyMap<string, SymbolEntry> {
  if (!index) {
    index = new Map();
    for (const group of symbolGroups) {
      for (const symbol of group.items) {
        if (!index.has(symbol.text)) index.set(symbol.text, { name: symbol.name, urdu: symbol.urdu, group: group.short });
      }
    }
  }
  return index;
}
