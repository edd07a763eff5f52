// The Getting Started Tour: eleven steps, each ringing one part of the window (or none).
import type { Bilingual } from "./helpTopics";

export type TourTarget = string | (() => Element | null);

export interface TourStep {
  title: Bilingual<string>;
  target?: TourTarget;
  text: Bilingual<string>;
}

/** The first of the menu bar's buttons and menu items whose trimmed text is `label`. */
export function menuButtonTarget(label: string): () => Element | null {
  return () =>
    [...document.querySelectorAll(".app-menubar button, .app-menubar [role=menuitem]")].find(
      (element) => element.textContent?.trim() === label,
    ) ?? null;
}

export const tourSteps: readonly TourStep[] = [
  {
    title: { en: "Welcome to Varqel", ur: "ورقیل میں خوش آمدید" },
    text: {
      en: "This short tour shows the main parts of the window. Use Next and Back (or the arrow keys) to move and Esc to leave; Help ▸ Getting Started Tour brings it back.",
      ur: "یہ مختصر دورہ کھڑکی کے اہم حصے دکھاتا ہے۔ آگے پیچھے جانے کے لیے Next اور Back (یا تیر والی کیز) اور چھوڑنے کے لیے Esc دبائیے؛ Help ▸ Getting Started Tour اسے پھر کھولتا ہے۔",
    },
  },
  {
    title: { en: "The page", ur: "صفحہ" },
    target: ".text-frame--page",
    text: {
      en: "This is the page's main text box. Click in it and type; when the page is full the text flows on to the next page.",
      ur: "یہ صفحے کا بڑا تحریری خانہ ہے۔ اس میں کلک کر کے لکھیے؛ صفحہ بھر جائے تو تحریر اگلے صفحے پر چلی جاتی ہے۔",
    },
  },
  {
    title: { en: "Typing language", ur: "لکھنے کی زبان" },
    target: "[data-tour=language]",
    text: {
      en: "Choose the language you type in: Urdu, Arabic, Persian, Pashto, Sindhi and others, or English.",
      ur: "وہ زبان چنیے جس میں آپ لکھتے ہیں: اردو، عربی، فارسی، پشتو، سندھی اور دیگر، یا انگریزی۔",
    },
  },
  {
    title: { en: "Font and size", ur: "فونٹ اور سائز" },
    target: "[data-tour=font]",
    text: {
      en: "Pick a Nastaliq, Naskh or other font and the size of the text.",
      ur: "نستعلیق، نسخ یا کوئی اور فونٹ اور تحریر کا سائز چنیے۔",
    },
  },
  {
    title: { en: "Alignment and Justify", ur: "سیدھ اور جسٹیفائی" },
    target: "[data-tour=align]",
    text: {
      en: "Align each paragraph right, centre or left, or justify it. Justified Urdu lines are filled with kashida.",
      ur: "ہر پیراگراف کو دائیں، درمیان یا بائیں رکھیے، یا جسٹیفائی کیجیے۔ جسٹیفائی اردو سطریں کشیدہ سے بھری جاتی ہیں۔",
    },
  },
  {
    title: { en: "Phonetic typing", ur: "صوتی ٹائپنگ" },
    target: "[data-tour=phonetic]",
    text: {
      en: "While phonetic typing is on, Roman keys type Urdu letters: k gives ک and T gives ٹ. Click here to switch it off.",
      ur: "صوتی ٹائپنگ چالو ہو تو رومن کیز اردو حروف لکھتی ہیں: k سے ک اور T سے ٹ۔ اسے بند کرنے کے لیے یہاں کلک کیجیے۔",
    },
  },
  {
    title: { en: "On-screen keyboard", ur: "اسکرین کی بورڈ" },
    target: "[data-tour=keyboard]",
    text: {
      en: "This button shows which key types which letter in the current language.",
      ur: "یہ بٹن دکھاتا ہے کہ موجودہ زبان میں کون سی کی کون سا حرف لکھتی ہے۔",
    },
  },
  {
    title: { en: "Insert", ur: "شامل کریں" },
    target: menuButtonTarget("Insert"),
    text: {
      en: "Add text boxes, pictures, tables and new pages from the Insert menu.",
      ur: "Insert مینو سے تحریری خانے، تصویریں، جدول اور نئے صفحات شامل کیجیے۔",
    },
  },
  {
    title: { en: "Format: poetry and more", ur: "فارمیٹ: شاعری اور بہت کچھ" },
    target: menuButtonTarget("Format"),
    text: {
      en: "The Format menu holds alignment, spacing and direction, and Poetry, which turns lines into couplets with equal-width misras.",
      ur: "Format مینو میں سیدھ، فاصلے اور سمت ہیں، اور Poetry بھی، جو سطروں کو برابر چوڑائی کے مصرعوں والے اشعار بناتا ہے۔",
    },
  },
  {
    title: { en: "Save, print and PDF", ur: "محفوظ کریں، پرنٹ اور پی ڈی ایف" },
    target: menuButtonTarget("File"),
    text: {
      en: "Save your document with {k:file.save}. The File menu also prints and exports PDF.",
      ur: "اپنی دستاویز {k:file.save} سے محفوظ کیجیے۔ File مینو پرنٹ اور پی ڈی ایف بھی بناتا ہے۔",
    },
  },
  {
    title: { en: "Help is always here", ur: "مدد ہمیشہ یہاں ہے" },
    target: menuButtonTarget("Help"),
    text: {
      en: "Help Topics explains every feature in English and Urdu, with a search box and a list of shortcuts.",
      ur: "Help Topics ہر سہولت انگریزی اور اردو میں سمجھاتا ہے، تلاش کے خانے اور شارٹ کٹ کی فہرست کے ساتھ۔",
    },
  },
];
