// The find bar above the pages: find and replace fields with phonetic typing, the counter, the
// match arrows, Replace and All, and the four options.
import { useEffect, useRef, type ButtonHTMLAttributes, type KeyboardEvent } from "react";
import { PhoneticInput, type PhoneticInputProps } from "../languages/PhoneticInput";
import type { FindOptions } from "./fold";
import { replaceAllMatches, replaceMatch } from "./findText";
import { useFindStore } from "./findStore";

const fieldTitle = "Type in the language chosen in the toolbar (phonetic typing on/off in the status bar)";

const optionBoxes: { name: keyof FindOptions; label: string; title: string }[] = [
  { name: "ignoreAerab", label: "Ignore aerab", title: "Find words with or without aerab — کتاب also finds کِتاب, and محمد also finds محمدؐ" },
  {
    name: "flexible",
    label: "Similar letters",
    title: "Treat spelling variants as the same: ی/ي/ے, ک/ك, ہ/ه/ة, آ/أ/ا, ؤ/ئ/ء, Urdu/Arabic/English digits, and ignore kashida (ـ).",
  },
  { name: "caseSensitive", label: "Case", title: "Case-sensitive (affects Latin text only)" },
  { name: "wholeWord", label: "Whole word", title: "Match whole words only" },
];

function FindOptionBox({ name, label, title }: (typeof optionBoxes)[number]) {
  const checked = useFindStore((state) => state.options[name]);
  const setOption = useFindStore((state) => state.setOption);
  return (
    <label className="flex cursor-pointer select-none items-center gap-1" title={title}>
      <input type="checkbox" checked={checked} onChange={(event) => setOption(name, event.target.checked)} />
      {label}
    </label>
  );
}

export function counterText(query: string, matchCount: number, current: number): string {
  if (query === "") return "";
  return matchCount > 0 ? `${current + 1} of ${matchCount}` : "No results";
}

// Each piece below reads only the part of the store it shows, so that a key typed in the find
// field redraws the field and the counter and nothing else of the bar.

type BarFieldProps = Omit<PhoneticInputProps, "value" | "onChange" | "title" | "className"> & { holds: "query" | "replacement" };

/** The find or the replace field, bound to its text in the store. */
function BarField({ holds, ...rest }: BarFieldProps) {
  const value = useFindStore((state) => state[holds]);
  const { setQuery, setReplacement } = useFindStore.getState();
  return (
    <PhoneticInput
      {...rest}
      value={value}
      onChange={holds === "query" ? setQuery : setReplacement}
      title={fieldTitle}
      className="w-52 rounded border border-neutral-300 px-2 py-0.5"
    />
  );
}

function Counter() {
  const text = useFindStore((state) => counterText(state.query, state.matches.length, state.current));
  return (
    <span data-testid="find-counter" aria-live="polite" className="min-w-[5rem] text-neutral-600">
      {text}
    </span>
  );
}

const button = "rounded border border-neutral-300 bg-white px-2 py-0.5 hover:bg-neutral-100 disabled:opacity-40";

type BarButtonProps = Omit<ButtonHTMLAttributes<HTMLButtonElement>, "type" | "disabled" | "className"> & { className?: string };

/** A button of the bar that has nothing to do while nothing is found. */
function MatchButton({ className = "", ...rest }: BarButtonProps) {
  const none = useFindStore((state) => state.matches.length === 0);
  return <button type="button" className={`${button} ${className}`} disabled={none} {...rest} />;
}

export function FindBar() {
  const open = useFindStore((state) => state.open);
  const bar = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (!open) return;
    const field = bar.current?.querySelector<HTMLInputElement>("input[data-find-field]");
    field?.focus();
    field?.select();
  }, [open]);

  if (!open) return null;
  const find = useFindStore.getState;
  // A button that is disabled once nothing is left to replace would drop the focus out of the bar.
  const keepFocusInBar = () => bar.current?.querySelector<HTMLInputElement>("input[data-find-field]")?.focus();
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === "Escape") {
      event.preventDefault();
      find().setOpen(false);
    } else if (event.key === "Enter") {
      event.preventDefault();
      if (event.shiftKey) find().prev();
      else find().next();
    }
  };
  const replaceOne = () => {
    const { matches, current, replacement, refresh } = find();
    const currentMatch = matches.at(current);
    if (currentMatch && replaceMatch(currentMatch, replacement)) refresh();
    keepFocusInBar();
  };
  const replaceAll = () => {
    const { query, replacement, options, refresh } = find();
    if (query === "") return;
    replaceAllMatches(query, replacement, options);
    refresh();
    keepFocusInBar();
  };

  return (
    <div
      ref={bar}
      role="search"
      aria-label="Find and replace"
      data-testid="find-bar"
      dir="ltr"
      onKeyDown={onKeyDown}
      className="varqel-chrome flex flex-wrap items-center gap-2 border-b border-neutral-300 bg-neutral-50 px-3 py-1.5 text-[13px]"
    >
      <BarField holds="query" data-find-field="" aria-label="Find" placeholder="تلاش کریں…" />
      <Counter />
      <MatchButton title="Previous match (⇧Enter)" aria-label="Previous match" onClick={() => find().prev()}>
        ↑
      </MatchButton>
      <MatchButton title="Next match (Enter)" aria-label="Next match" onClick={() => find().next()}>
        ↓
      </MatchButton>
      <BarField holds="replacement" aria-label="Replace with" placeholder="بدلیں…" />
      <MatchButton onClick={replaceOne}>Replace</MatchButton>
      <MatchButton onClick={replaceAll}>All</MatchButton>
      {optionBoxes.map((box) => (
        <FindOptionBox key={box.name} {...box} />
      ))}
      <button type="button" className={`${button} ml-auto`} title="Close (Esc)" aria-label="Close" onClick={() => find().setOpen(false)}>
        ✕
      </button>
    </div>
  );
}
