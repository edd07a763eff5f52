import { beforeEach, describe, expect, it } from "vitest";
import { useDocumentStore } from "../documents/store";
import { canUseUrduTools } from "../editor/commandConditions";
import { useToastStore } from "../toast";
import { reverseCharacters } from "./reverse";
import { transformSelectedText } from "./transformSelectedText";

const store = () => useDocumentStore.getState();
const page = () => store().pages[0];

beforeEach(() => {
  store().newDocument({ text: "ایک دو", html: "<div>ایک دو</div>" });
  useToastStore.setState({ text: null });
});

describe("transformSelectedText without a text selection", () => {
  it("rewrites the selected text frame as one undo step", () => {
    expect(canUseUrduTools()).toBe(true);
    expect(transformSelectedText(reverseCharacters, "Reverse Characters")).toBe(true);
    expect(page().frames[0].text).toBe("ود کیا");
    store().undo();
    expect(page().frames[0].text).toBe("ایک دو");
  });

  it.each([
    ["a picture frame", () => store().addFrameAt(page().id, "image", { x: 10, y: 10, width: 50, height: 50 }), false],
    ["a blank text frame", () => store().setFrameContent(page().id, page().frames[0].id, "  \n"), true],
    ["no frame", () => store().selectFrame(null), false],
  ])("with %s selected shows the toast and changes nothing", (_, select, offered) => {
    select();
    const pagesBefore = store().pages;
    expect(canUseUrduTools()).toBe(offered);
    expect(transformSelectedText(reverseCharacters, "Reverse Characters")).toBe(false);
    expect(useToastStore.getState().text).toBe("Reverse Characters: select some text, or click in a text box first.");
    expect(store().pages).toBe(pagesBefore);
  });

  it("is not offered for an English frame", () => {
    store().updateFrame(page().id, page().frames[0].id, { lang: "en" });
    expect(canUseUrduTools()).toBe(false);
  });
});
