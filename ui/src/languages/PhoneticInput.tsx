// A one-line field that turns typed Latin keys into letters of the current typing language.
// The field keeps its own text and tells the owner of each change; React never writes a typed
// value back into it.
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

/**
 * The letters a key produces reach the owner at once but the field itself at the next frame:
 * writing into a focused field makes the browser lay the page out there and then, before the
 * owner could show what the key changed (a find bar's counter, say), and the frame lays it out
 * again anyway. Anything else that acts on the field's text or caret writes the letters first.
 */
class PendingFieldText {
  private pending: { text: string; caret: number } | null = null;
  private frame = 0;

  constructor(private readonly input: HTMLInputElement) {}

  /** The field's text, with the letters not yet written. */
  get text(): string {
    return this.pending?.text ?? this.input.value;
  }

  get selection(): [number, number] {
    if (this.pending) return [this.pending.caret, this.pending.caret];
    const start = this.input.selectionStart ?? this.input.value.length;
    return [start, this.input.selectionEnd ?? start];
  }

  set(text: string, caret: number): void {
    this.pending = { text, caret };
    if (!this.frame) this.frame = requestAnimationFrame(() => this.write());
  }

  write(): void {
    const pending = this.pending;
    this.drop();
    if (!pending) return;
    this.input.value = pending.text;
    this.input.setSelectionRange(pending.caret, pending.caret);
  }

  drop(): void {
    if (this.frame) cancelAnimationFrame(this.frame);
    this.frame = 0;
    this.pending = null;
  }
}

// The key code of a key the input method takes.
const imeKeyCode = 229;

/** A key that types text rather than acting on the field by itself. */
function typesText(event: KeyboardEvent): boolean {
  return event.key.length === 1 && !event.ctrlKey && !event.metaKey;
}

export function PhoneticInput({ value, onChange, ...rest }: PhoneticInputProps) {
  const selected = useSelectedFrame();
  const phonetic = useViewStore((state) => state.phonetic);
  const language = getLanguage(selected?.frame.lang ?? getPref<string>("lang") ?? "ur");
  const map = phonetic ? language.phoneticMap : undefined;

  const inputRef = useRef<HTMLInputElement>(null);
  const pendingRef = useRef<PendingFieldText | null>(null);
  const [initialValue] = useState(value);
  // The native listeners read the latest render's values at each key.
  const current = useRef({ onChange, map, code: language.code });
  current.current = { onChange, map, code: language.code };

  useEffect(() => {
    const input = inputRef.current;
    if (!input) return;
    const pending = (pendingRef.current = new PendingFieldText(input));
    /** Types the letters of the phonetic key `key` into the field; false when it is not one. */
    const typePhonetic = (key: string): boolean => {
      const { onChange: change, map: keyMap, code } = current.current;
      if (!keyMap || !phoneticKeyPattern.test(key)) return false;
      const text = pending.text;
      let [start, end] = pending.selection;
      let produced = applyPhoneticMap(key, keyMap);
      if (needsYehHamza(code, text.slice(start - 1, start), produced)) {
        start -= 1;
        produced = yehWithHamza + produced;
      }
      pending.set(text.slice(0, start) + produced + text.slice(end), start + produced.length);
      change(pending.text);
      return true;
    };
    // A key is taken as it goes down: WebKit announces the text it would insert only after a
    // round through the input method, milliseconds later. What comes as text alone (from an
    // input method, or a key not taken here) is taken when the browser announces it.
    const onKeyDown = (event: KeyboardEvent) => {
      if (!typesText(event)) pending.write();
      else if (!event.altKey && !event.isComposing && event.keyCode !== imeKeyCode && typePhonetic(event.key)) event.preventDefault();
    };
    const onBeforeInput = (event: InputEvent) => {
      const typed = event.inputType === "insertText" && !event.isComposing && event.data !== null && typePhonetic(event.data);
      if (typed) event.preventDefault();
      else pending.write();
    };
    const write = () => pending.write();
    // Read from the field itself: its text also changes without React knowing (the keys above).
    const onInput = () => current.current.onChange(input.value);
    const listeners: [string, EventListener][] = [
      ["beforeinput", onBeforeInput as EventListener],
      ["keydown", onKeyDown as EventListener],
      ["input", onInput],
      ["mousedown", write],
      ["focusout", write],
      ["compositionstart", write],
    ];
    for (const [type, listener] of listeners) input.addEventListener(type, listener);
    return () => {
      pending.drop();
      for (const [type, listener] of listeners) input.removeEventListener(type, listener);
    };
  }, []);

  // A value set from outside (not typed) replaces the field's text.
  useLayoutEffect(() => {
    const input = inputRef.current;
    const pending = pendingRef.current;
    if (!input || !pending || value === pending.text) return;
    pending.drop();
    input.value = value;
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
