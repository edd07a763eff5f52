import { act, cleanup, render } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { useDocumentStore } from "../documents/store";
import { setPrefs } from "../prefs";
import { useViewStore } from "../view/viewStore";
import { PhoneticInput } from "./PhoneticInput";

function Field({ initial = "" }: { initial?: string }) {
  const [value, setValue] = useState(initial);
  return <PhoneticInput value={value} onChange={setValue} placeholder="Find" />;
}

/** Types one key the way the browser announces it; answers whether the browser would insert it itself. */
function type(input: HTMLInputElement, data: string, init: Partial<InputEventInit> = {}): boolean {
  let passedThrough = false;
  act(() => {
    const event = new InputEvent("beforeinput", { inputType: "insertText", data, cancelable: true, bubbles: true, ...init });
    passedThrough = input.dispatchEvent(event);
  });
  return passedThrough;
}

function field(initial?: string) {
  render(<Field initial={initial} />);
  return document.querySelector("input")!;
}

beforeEach(() => {
  // No frame selected: the field follows the preferred typing language.
  useDocumentStore.setState({ selectedFrameId: null });
  setPrefs({ lang: "ur" });
  useViewStore.setState({ phonetic: true });
});
afterEach(cleanup);

describe("PhoneticInput", () => {
  it("converts keys and seats a hamza before a letter in Urdu", () => {
    const input = field();
    expect(input.dir).toBe("rtl");
    expect(input.lang).toBe("ur");
    expect(input.placeholder).toBe("Find");
    for (const key of "pakstan") type(input, key);
    expect(input.value).toBe("پاکستان");
    expect(input.dir).toBe("auto");
    type(input, "u");
    type(input, "a");
    expect(input.value).toBe("پاکستانئا");
  });

  it.each([
    ["ur", "uu", "\u0621\u0621"],
    ["ar", "ua", "\u0621\u0627"],
    ["ar", "L", "\u0644\u0627"],
    ["en", "k", ""],
  ])("in %s, %s gives %s", (lang, keys, expected) => {
    setPrefs({ lang });
    const input = field();
    for (const key of keys) type(input, key);
    expect(input.value).toBe(expected);
  });

  it("follows the selected frame's language", () => {
    const { pages } = useDocumentStore.getState();
    const frame = pages[0].frames[0];
    useDocumentStore.setState({
      pages: [{ ...pages[0], frames: [{ ...frame, lang: "sd" }, ...pages[0].frames.slice(1)] }, ...pages.slice(1)],
      selectedFrameId: frame.id,
    });
    const input = field();
    type(input, "k");
    expect(input.value).toBe("\u06AA");
    expect(input.lang).toBe("sd");
  });

  it("replaces exactly the selection and leaves the caret after the new letter", () => {
    const input = field("abcdef");
    input.setSelectionRange(2, 4);
    expect(type(input, "k")).toBe(false);
    expect(input.value).toBe("ab\u06A9ef");
    expect([input.selectionStart, input.selectionEnd]).toEqual([3, 3]);
  });

  it.each([
    ["phonetic typing is off", "k", {}, false],
    ["a composition is running", "k", { isComposing: true }, true],
    ["the key is a space", " ", {}, true],
    ["the input is not typing", "k", { inputType: "insertFromPaste" }, true],
  ])("lets the browser insert when %s", (_why, data, init, phonetic) => {
    useViewStore.setState({ phonetic });
    const input = field("x");
    expect(type(input, data, init)).toBe(true);
    expect(input.value).toBe("x");
  });
});
