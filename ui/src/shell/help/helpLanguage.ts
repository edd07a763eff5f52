// The language of help and the tour, shared by both and kept in the preferences.
import { create } from "zustand";
import { loadFonts } from "../../fonts";
import { getPref, setPrefs } from "../../prefs";

export type HelpLanguage = "en" | "ur";

/** The catalogue font Urdu help is shown in. */
export const urduHelpFontKey = "noto-naskh";

interface HelpLanguageState {
  lang: HelpLanguage;
  setLang(lang: HelpLanguage): void;
}

export const useHelpLanguage = create<HelpLanguageState>()((set) => ({
  lang: getPref("helpLang") === "ur" ? "ur" : "en",
  setLang: (lang) => {
    setPrefs({ helpLang: lang });
    set({ lang });
  },
}));

export function loadUrduHelpFont(): void {
  loadFonts([urduHelpFontKey]).catch(() => undefined);
}
