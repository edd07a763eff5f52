// The four poem templates offered by File ▸ New From Template.
import { buildPoemHtml, emptyLineHtml, escapeText, styledBlockHtml } from "./build";

export type PoemTemplateKind = "ghazal" | "nazm" | "tarkeeb" | "azad";

const ghazalMisras = [
  "مطلع کا پہلا مصرع یہاں لکھیے",
  "مطلع کا دوسرا مصرع یہاں لکھیے",
  "دوسرے شعر کا پہلا مصرع",
  "دوسرے شعر کا دوسرا مصرع",
  "تیسرے شعر کا پہلا مصرع",
  "تیسرے شعر کا دوسرا مصرع",
  "چوتھے شعر کا پہلا مصرع",
  "چوتھے شعر کا دوسرا مصرع",
  "پانچویں شعر کا پہلا مصرع",
  "پانچویں شعر کا دوسرا مصرع",
  "مقطع کا پہلا مصرع (تخلص کے ساتھ)",
  "مقطع کا دوسرا مصرع",
];

const stanzaWords = ["پہلا", "دوسرا", "تیسرا"];

const nazmLines = ["پہلا مصرع", "دوسرا مصرع", "تیسرا مصرع", "چوتھا مصرع"];

const tarkeebLines = [
  "پہلے شعر کا پہلا مصرع",
  "پہلے شعر کا دوسرا مصرع",
  "دوسرے شعر کا پہلا مصرع",
  "دوسرے شعر کا دوسرا مصرع",
  "ٹیپ کا پہلا مصرع",
  "ٹیپ کا دوسرا مصرع",
];

const azadLines = ["آزاد نظم کی پہلی سطر", "دوسری سطر — چھوٹی یا بڑی، جیسی چاہیں", "تیسری سطر", "", "نئے بند کی پہلی سطر", "اگلی سطر"];

function titleAndPoet(): string {
  return styledBlockHtml("نظم کا عنوان", "heading", "center") + styledBlockHtml("شاعر کا نام", "caption", "center");
}

function bands(count: number, lines: readonly string[]): string[][] {
  return stanzaWords.slice(0, count).map((word) => lines.map((line) => `${word} بند — ${line}`));
}

export function poemTemplateHtml(kind: string): string {
  switch (kind) {
    case "ghazal":
      return (
        styledBlockHtml("غزل", "heading", "center") +
        buildPoemHtml([ghazalMisras], "stacked", "star") +
        emptyLineHtml +
        styledBlockHtml("شاعر کا نام", "body", "left")
      );
    case "nazm":
      return titleAndPoet() + buildPoemHtml(bands(3, nazmLines), "stacked") + emptyLineHtml;
    case "tarkeeb":
      return titleAndPoet() + buildPoemHtml(bands(2, tarkeebLines), "band") + emptyLineHtml;
    default:
      return (
        titleAndPoet() +
        azadLines.map((line) => (line === "" ? emptyLineHtml : `<div>${escapeText(line)}</div>`)).join("") +
        emptyLineHtml
      );
  }
}
