import { act, cleanup, render } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { useDocumentStore } from "../documents/store";
import { setPrefs } from "../prefs";
import { useViewStore } from "../view/viewStore";
import { PhoneticInput } from "./PhoneticInput";

let ownerValue = "";
let setOwnerValue: (value: string) => void = () => undefined;

function Field({ initial = "" }: { initial?: string }) {
  const [value, setValue] = useState(initial);
  ownerValue = value;
  setOwnerValue = setValue;
  return <PhoneticInput value={value} onChange={setValue} placeholder="Find" />;
}

const nextFrame = () => new Promise((resolve) => requestAnimationFrame(resolve));

/** Announces one key the way the browser does; answers whether the browser would insert it itself. */
function announce(input: HTMLInputElement, data: string, init: Partial<InputEventInit> = {}): boolean {
  const event = new InputEvent("beforeinput", { inputType: "insertText", data, cancelable: true, bubbles: true, ...init });
  return input.dispatchEvent(event);
}

/** Types one key and lets a frame pass; answers whether the browser would insert the key itself. */
async function type(input: HTMLInputElement, data: string, init: Partial<InputEventInit> = {}): Promise<boolean> {
  let passedThrough = false;
  await act(async () => {
    passedThrough = announce(input, data, init);
    await nextFrame();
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
  it("converts keys and seats a hamza before a letter in Urdu", async () => {
    const input = field();
    expect(input.dir).toBe("rtl");
    expect(input.lang).toBe("ur");
    expect(input.placeholder).toBe("Find");
    for (const key of "pakstan") await type(input, key);
    expect(input.value).toBe("پاکستان");
    expect(input.dir).toBe("auto");
    await type(input, "u");
    await type(input, "a");
    expect(input.value).toBe("پاکستانئا");
  });

  it.each([
    ["ur", "uu", "\u0621\u0621"],
    ["ar", "ua", "\u0621\u0627"],
    ["ar", "L", "\u0644\u0627"],
    ["en", "k", ""],
  ])("in %s, %s gives %s", async (lang, keys, expected) => {
    setPrefs({ lang });
    const input = field();
    for (const key of keys) await type(input, key);
    expect(input.value).toBe(expected);
  });

  it("follows the selected frame's language", async () => {
    const { pages } = useDocumentStore.getState();
    const frame = pages[0].frames[0];
    useDocumentStore.setState({
      pages: [{ ...pages[0], frames: [{ ...frame, lang: "sd" }, ...pages[0].frames.slice(1)] }, ...pages.slice(1)],
      selectedFrameId: frame.id,
    });
    const input = field();
    await type(input, "k");
    expect(input.value).toBe("\u06AA");
    expect(input.lang).toBe("sd");
  });

  it("replaces exactly the selection and leaves the caret after the new letter", async () => {
    const input = field("abcdef");
    input.setSelectionRange(2, 4);
    expect(await type(input, "k")).toBe(false);
    expect(input.value).toBe("ab\u06A9ef");
    expect([input.selectionStart, input.selectionEnd]).toEqual([3, 3]);
  });

  it.each([
    ["phonetic typing is off", "k", {}, false],
    ["a composition is running", "k", { isComposing: true }, true],
    ["the key is a space", " ", {}, true],
    ["the input is not typing", "k", { inputType: "insertFromPaste" }, true],
  ])("lets the browser insert when %s", async (_why, data, init, phonetic) => {
    useViewStore.setState({ phonetic });
    const input = field("x");
    expect(await type(input, data, init)).toBe(true);
    expect(input.value).toBe("x");
  });

  it("tells the owner of each key at once and writes the field by the next frame, or before anything else acts on it", async () => {
    const input = field();
    act(() => {
      announce(input, "k");
      announce(input, "t");
    });
    expect(ownerValue).toBe("\u06A9\u062A");
    await act(nextFrame);
    expect([input.value, input.selectionStart]).toEqual(["\u06A9\u062A", 2]);

    act(() => {
      announce(input, "a");
      input.dispatchEvent(new KeyboardEvent("keydown", { key: "Backspace", bubbles: true }));
    });
    expect(input.value).toBe("\u06A9\u062A\u0627");
    act(() => {
      announce(input, "b");
      input.dispatchEvent(new FocusEvent("focusout"));
    });
    expect(input.value).toBe("\u06A9\u062A\u0627\u0628");
  });

  it("takes a value set by its owner, also over letters not yet written", async () => {
    const input = field("abc");
    act(() => setOwnerValue("xyz"));
    expect(input.value).toBe("xyz");
    act(() => {
      announce(input, "k");
      setOwnerValue("");
    });
    await act(nextFrame);
    expect(input.value).toBe("");
  });

  it.each([
    ["a plain letter", { key: "k" }, true],
    ["a shifted letter", { key: "K", shiftKey: true }, true],
    ["Ctrl with a letter", { key: "k", ctrlKey: true }, false],
    ["Alt with a letter", { key: "k", altKey: true }, false],
    ["a key the input method takes", { key: "k", keyCode: 229 }, false],
    ["a key during a composition", { key: "k", isComposing: true }, false],
    ["a key that is no phonetic key", { key: " " }, false],
  ])("takes %s as it goes down: %s", async (_what, init, taken) => {
    const input = field();
    let allowed = true;
    await act(async () => {
      allowed = input.dispatchEvent(new KeyboardEvent("keydown", { bubbles: true, cancelable: true, ...init }));
      await nextFrame();
    });
    expect(allowed).toBe(!taken);
    const letter = init.key === "K" ? "\u062E" : "\u06A9";
    expect(input.value).toBe(taken ? letter : "");
    expect(ownerValue).toBe(input.value);
  });
});
