// A one-line field that turns typed Latin keys into letters of the current typing language.
import { useEffect, useLayoutEffect, useRef, type InputHTMLAttributes } from "react";
import { useSelectedFrame } from "../documents/store";
import { getPref } from "../prefs";
import { useViewStore } from "../view/viewStore";
import { getLanguage } from "./index";
import { applyPhoneticMap, needsYehHamza, phoneticKeyPattern, yehWithHamza } from "./phonetic";

export type PhoneticInputProps = Omit<InputHTMLAttributes<HTMLInputElement>, "value" | "onChange"> & {
  value: string;
  onChange(value: string): void;
};

export function PhoneticInput({ value, onChange, ...rest }: PhoneticInputProps) {
  const selected = useSelectedFrame();
  const phonetic = useViewStore((state) => state.phonetic);
  const language = getLanguage(selected?.frame.lang ?? getPref<string>("lang") ?? "ur");
  const map = phonetic ? language.phoneticMap : undefined;

  const inputRef = useRef<HTMLInputElement>(null);
  const pendingCaret = useRef<number | null>(null);
  // The native listener reads the latest render's values at each key.
  const current = useRef({ value, onChange, map, code: language.code });
  current.current = { value, onChange, map, code: language.code };

  useEffect(() => {
    const input = inputRef.current;
    if (!input) return;
    const onBeforeInput = (event: InputEvent) => {
      const { value: text, onChange: change, map: keyMap, code } = current.current;
      const key = event.data;
      if (!keyMap || event.inputType !== "insertText" || event.isComposing || key === null) return;
      if (!phoneticKeyPattern.test(key)) return;
      event.preventDefault();
      const produced = applyPhoneticMap(key, keyMap);
      const start = input.selectionStart ?? text.length;
      const end = input.selectionEnd ?? start;
      let before = text.slice(0, start);
      if (needsYehHamza(code, before.slice(-1), produced)) before = before.slice(0, -1) + yehWithHamza;
      pendingCaret.current = before.length + produced.length;
      change(before + produced + text.slice(end));
    };
    input.addEventListener("beforeinput", onBeforeInput);
    return () => input.removeEventListener("beforeinput", onBeforeInput);
  }, []);

  useLayoutEffect(() => {
    const caret = pendingCaret.current;
    if (caret === null || !inputRef.current) return;
    pendingCaret.current = null;
    inputRef.current.setSelectionRange(caret, caret);
  }, [value]);

  return (
    <input
      {...rest}
      ref={inputRef}
      type="text"
      value={value}
      onChange={(event) => onChange(event.target.value)}
      dir={value ? "auto" : language.dir}
      lang={language.code}
      spellCheck={false}
      autoComplete="off"
    />
  );
}
