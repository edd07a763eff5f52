// A one-line field that turns typed Latin keys into letters of the current typing language.
// The field keeps its own text: a key changes it in place and then tells the owner, so typing
// never has React write the value back (which would lay the page out again in the middle of the
// key). A value set from outside is written into the field.
import { useEffect, useLayoutEffect, useRef, useState, type InputHTMLAttributes } from "react";
import { useSelectedFrame } from "../documents/store";
import { getPref } from "../prefs";
import { useViewStore } from "../view/viewStore";
import { getLanguage } from "./index";
import { applyPhoneticMap, needsYehHamza, phoneticKeyPattern, yehWithHamza } from "./phonetic";

export type PhoneticInputProps = Omit<InputHTMLAttributes<HTMLInputElement>, "value" | "defaultValue" | "onChange"> & {
  value: string;
  onChange(value: string): void;
};

export function PhoneticInput({ value, onChange, ...rest }: PhoneticInputProps) {
  const selected = useSelectedFrame();
  const phonetic = useViewStore((state) => state.phonetic);
  const language = getLanguage(selected?.frame.lang ?? getPref<string>("lang") ?? "ur");
  const map = phonetic ? language.phoneticMap : undefined;

  const inputRef = useRef<HTMLInputElement>(null);
  const [initialValue] = useState(value);
  // The native listener reads the latest render's values at each key.
  const current = useRef({ onChange, map, code: language.code });
  current.current = { onChange, map, code: language.code };

  useEffect(() => {
    const input = inputRef.current;
    if (!input) return;
    const onBeforeInput = (event: InputEvent) => {
      const { onChange: change, map: keyMap, code } = current.current;
      const key = event.data;
      if (!keyMap || event.inputType !== "insertText" || event.isComposing || key === null) return;
      if (!phoneticKeyPattern.test(key)) return;
      event.preventDefault();
      let produced = applyPhoneticMap(key, keyMap);
      const text = input.value;
      let start = input.selectionStart ?? text.length;
      const end = input.selectionEnd ?? start;
      if (needsYehHamza(code, text.slice(start - 1, start), produced)) {
        start -= 1;
        produced = yehWithHamza + produced;
      }
      input.setRangeText(produced, start, end, "end");
      change(input.value);
    };
    // Read from the field itself: its text also changes without React knowing (the keys above).
    const onInput = () => current.current.onChange(input.value);
    input.addEventListener("beforeinput", onBeforeInput);
    input.addEventListener("input", onInput);
    return () => {
      input.removeEventListener("beforeinput", onBeforeInput);
      input.removeEventListener("input", onInput);
    };
  }, []);

  useLayoutEffect(() => {
    const input = inputRef.current;
    if (input && input.value !== value) input.value = value;
  }, [value]);

  return (
    <input
      {...rest}
      ref={inputRef}
      type="text"
      defaultValue={initialValue}
      dir={value ? "auto" : language.dir}
      lang={language.code}
      spellCheck={false}
      autoComplete="off"
    />
  );
}
