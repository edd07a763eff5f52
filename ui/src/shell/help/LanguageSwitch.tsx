// The "English" / "اردو" switch of the help window and the tour.
import { useHelpLanguage, type HelpLanguage } from "./helpLanguage";

const choices: readonly { lang: HelpLanguage; label: string }[] = [
  { lang: "en", label: "English" },
  { lang: "ur", label: "اردو" },
];

export function LanguageSwitch() {
  const { lang, setLang } = useHelpLanguage();
  return (
    <div className="help-lang-switch" role="group" aria-label="Help language">
      {choices.map((choice) => (
        <button
          key={choice.lang}
          type="button"
          lang={choice.lang}
          aria-pressed={lang === choice.lang}
          className={lang === choice.lang ? "help-lang-on" : undefined}
          onClick={() => setLang(choice.lang)}
        >
          {choice.label}
        </button>
      ))}
    </div>
  );
}
