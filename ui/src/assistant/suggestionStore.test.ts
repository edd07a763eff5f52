import { beforeEach, describe, expect, it } from "vitest";
import { useSuggestionStore } from "./suggestionStore";

const store = () => useSuggestionStore.getState();

describe("suggestions", () => {
  beforeEach(() => useSuggestionStore.setState({ suggestions: [], activeId: null, loading: false }));

  it("keeps those found in the text, numbered and in text order", () => {
    store().setForFrame("f", "ایک دو تین دو", [
      { original: "تین", suggestion: "3", reason: "r" },
      { original: "پانچ", suggestion: "5", reason: "absent" },
      { original: "دو", suggestion: "2", reason: "first place" },
    ]);
    const kept = store().suggestions;
    expect(kept.map((s) => [s.original, s.start, s.end])).toEqual([["دو", 4, 6], ["تین", 7, 10]]);
    expect(kept.every((s) => /^sug-\d+$/.test(s.id))).toBe(true);
    expect(new Set(kept.map((s) => s.id)).size).toBe(2);
  });

  it("moves with the text, drops what is gone, and clears the active one it removes", () => {
    store().setForFrame("f", "ab cd", [
      { original: "cd", suggestion: "x", reason: "" },
      { original: "ab", suggestion: "y", reason: "" },
    ]);
    store().setForFrame("g", "cd", [{ original: "cd", suggestion: "z", reason: "" }]);
    store().relocate("f", "zz cd");
    expect(store().suggestions.filter((s) => s.frameId === "f").map((s) => [s.original, s.start])).toEqual([["cd", 3]]);
    const first = store().suggestions.find((s) => s.frameId === "f")!;
    store().setActive(first.id);
    store().remove(first.id);
    expect(store().activeId).toBeNull();
    store().clearFrame("g");
    expect(store().suggestions).toEqual([]);
  });
});
