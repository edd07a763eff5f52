// The suggestions menu of a marked word: replace, ignore, or add to the user's dictionary.
import { useLayoutEffect, useRef, useState, type MouseEvent as ReactMouseEvent } from "react";
import { composeErrorMessage } from "../errors";
import { showToast } from "../toast";
import { addEnglishUserWord, addUrduUserWord } from "./addUserWord";
import { ignoreEnglishWord, suggestEnglishWords } from "./englishWords";
import type { SpellMark } from "./findMisspellings";
import { closeSpellMenu, refreshSpellMarks, replaceMarkedWord, useSpellStore } from "./spellCheck";
import { ignoreUrduWord, suggestUrduWords } from "./urduWords";
import { wordCategories } from "./userWords";
import "./spelling.css";

const edgeGap = 4;

async function addToDictionary(mark: SpellMark, category?: (typeof wordCategories)[number]): Promise<void> {
  closeSpellMenu();
  const { word } = mark;
  try {
    if (category) await addUrduUserWord(word, category.id);
    else await addEnglishUserWord(word);
  } catch (error) {
    const message = `Couldn't add “${word}” to the dictionary.`;
    showToast(await composeErrorMessage(message, category ? "spell-add" : "spell-add-en", error), "error");
    return;
  }
  refreshSpellMarks();
  showToast(
    category
      ? `“${word}” was added to the dictionary as ${category.label} (${category.urdu}).`
      : `“${word}” was added to the English dictionary (english.txt).`,
  );
}

function ignore(mark: SpellMark): void {
  if (mark.lang === "en") ignoreEnglishWord(mark.word);
  else ignoreUrduWord(mark.word);
  refreshSpellMarks();
  closeSpellMenu();
}

// A press inside the menu never takes the focus from the editor.
const keepFocus = (event: ReactMouseEvent) => event.preventDefault();

export function SpellingMenu() {
  const menu = useSpellStore((state) => state.menu);
  const ref = useRef<HTMLDivElement>(null);
  const [position, setPosition] = useState<{ left: number; top: number } | null>(null);

  useLayoutEffect(() => {
    setPosition(null);
    if (!menu || !ref.current) return;
    const { width, height } = ref.current.getBoundingClientRect();
    const place = (at: number, size: number, room: number) =>
      Math.max(edgeGap, Math.min(at, room - size - edgeGap));
    setPosition({ left: place(menu.x, width, window.innerWidth), top: place(menu.y, height, window.innerHeight) });
  }, [menu]);

  useLayoutEffect(() => {
    if (!menu) return;
    // The press that opened the menu (contextmenu fires on press on Linux) is not outside it.
    const openedAt = performance.now();
    const closeOnOutsidePress = (event: MouseEvent) => {
      if (event.timeStamp <= openedAt || ref.current?.contains(event.target as Node)) return;
      closeSpellMenu();
    };
    const closeOnEscape = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.preventDefault();
      closeSpellMenu();
    };
    window.addEventListener("mousedown", closeOnOutsidePress, true);
    window.addEventListener("keydown", closeOnEscape, true);
    window.addEventListener("resize", closeSpellMenu);
    window.addEventListener("scroll", closeSpellMenu, true);
    return () => {
      window.removeEventListener("mousedown", closeOnOutsidePress, true);
      window.removeEventListener("keydown", closeOnEscape, true);
      window.removeEventListener("resize", closeSpellMenu);
      window.removeEventListener("scroll", closeSpellMenu, true);
    };
  }, [menu]);

  if (!menu) return null;
  const { mark } = menu;
  const urdu = mark.lang === "ur";
  const suggestions = urdu ? suggestUrduWords(mark.word) : suggestEnglishWords(mark.word);
  const choose = (suggestion: string) => {
    closeSpellMenu();
    replaceMarkedWord(mark, suggestion);
  };

  return (
    <div
      ref={ref}
      className="spelling-menu varqel-chrome"
      role="menu"
      aria-label="Spelling"
      data-testid="spelling-menu"
      style={{ left: position?.left ?? menu.x, top: position?.top ?? menu.y, visibility: position ? "visible" : "hidden" }}
      onMouseDown={keepFocus}
    >
      <div className="spelling-menu__word" dir={urdu ? "rtl" : "ltr"} lang={urdu ? "ur" : "en"}>
        {mark.word}
      </div>
      {suggestions.length === 0 ? (
        <div className="spelling-menu__none">No suggestions</div>
      ) : (
        suggestions.map((suggestion) => (
          <button
            key={suggestion}
            type="button"
            role="menuitem"
            className="spelling-menu__item spelling-menu__suggestion"
            dir={urdu ? "rtl" : "ltr"}
            title={`Replace with ${suggestion}`}
            onClick={() => choose(suggestion)}
          >
            {suggestion}
          </button>
        ))
      )}
      <div className="spelling-menu__separator" role="separator" />
      <button
        type="button"
        role="menuitem"
        className="spelling-menu__item"
        title="Don't mark this word again until the app is closed"
        onClick={() => ignore(mark)}
      >
        Ignore
      </button>
      {urdu ? (
        <>
          <div className="spelling-menu__label">Add to Dictionary · لغت میں اندراج</div>
          {wordCategories.map((category) => (
            <button
              key={category.id}
              type="button"
              role="menuitem"
              className="spelling-menu__item spelling-menu__category"
              title={`Add “${mark.word}” to ${category.id}.txt as ${category.label}`}
              onClick={() => void addToDictionary(mark, category)}
            >
              <span>{category.label}</span>
              <span lang="ur" dir="rtl">
                {category.urdu}
              </span>
            </button>
          ))}
        </>
      ) : (
        <button
          type="button"
          role="menuitem"
          className="spelling-menu__item"
          title={`Add “${mark.word}” to english.txt so it is not marked again`}
          onClick={() => void addToDictionary(mark)}
        >
          Add to Dictionary
        </button>
      )}
    </div>
  );
}
