import { beforeEach, describe, expect, it, vi } from "vitest";

const KEY = "varqel.prefs.v1";

// Each case loads a fresh module: the preferences are read from storage only once per page life.
async function freshPrefs() {
  vi.resetModules();
  return import("./prefs");
}

beforeEach(() => localStorage.clear());

describe("preferences", () => {
  it.each(["not json", "42", "null", "[1]", '"text"'])("reads stored %s as empty and writes a fresh object", async (stored) => {
    localStorage.setItem(KEY, stored);
    const { getPref, setPrefs } = await freshPrefs();
    expect(getPref("zoom")).toBeUndefined();
    expect(getPref("length")).toBeUndefined();
    setPrefs({ zoom: 2 });
    expect(localStorage.getItem(KEY)).toBe('{"zoom":2}');
  });

  it("merges a patch and removes keys set to undefined", async () => {
    localStorage.setItem(KEY, JSON.stringify({ fontKey: "amiri", lang: "ar" }));
    const { getPref, setPrefs } = await freshPrefs();
    expect(getPref("fontKey")).toBe("amiri");
    setPrefs({ fontKey: undefined, zoom: 1.5 });
    expect(JSON.parse(localStorage.getItem(KEY)!)).toEqual({ lang: "ar", zoom: 1.5 });
    expect(getPref("fontKey")).toBeUndefined();
  });

  it("reads storage once and keeps changes in memory when storage refuses writes", async () => {
    const { getPref, setPrefs } = await freshPrefs();
    expect(getPref("lang")).toBeUndefined();
    localStorage.setItem(KEY, JSON.stringify({ lang: "fa" }));
    expect(getPref("lang")).toBeUndefined();

    const setItem = vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("full", "QuotaExceededError");
    });
    expect(() => setPrefs({ kashida: false })).not.toThrow();
    expect(getPref("kashida")).toBe(false);
    setItem.mockRestore();
  });
});
