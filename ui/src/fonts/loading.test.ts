import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installHostDouble, uninstallHostDouble } from "../testing/hostDouble";

// jsdom has no font loading; this stands in for the browser's FontFace and document font set.
class FakeFontFace {
  static failing = new Set<string>();
  static made: FakeFontFace[] = [];
  constructor(
    readonly family: string,
    readonly source: string | ArrayBuffer,
  ) {
    FakeFontFace.made.push(this);
  }
  async load() {
    if (typeof this.source === "string" && [...FakeFontFace.failing].some((url) => (this.source as string).includes(url))) {
      throw new DOMException("A network error occurred.", "NetworkError");
    }
    return this;
  }
}

const added: string[] = [];

async function freshModules() {
  vi.resetModules();
  const catalogue = await import("./catalogue");
  const loading = await import("./loading");
  const store = await import("./userFontsStore");
  const prefs = await import("../prefs");
  return { ...catalogue, ...loading, ...store, ...prefs };
}

function fontResponse(size: number, status = 200) {
  return new Response(new Uint8Array(size), { status });
}

beforeEach(() => {
  FakeFontFace.failing.clear();
  FakeFontFace.made = [];
  added.length = 0;
  localStorage.clear();
  vi.stubGlobal("FontFace", FakeFontFace);
  Object.defineProperty(document, "fonts", {
    configurable: true,
    value: { add: (face: FakeFontFace) => added.push(face.family), ready: Promise.resolve() },
  });
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});

afterEach(() => {
  uninstallHostDouble();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe("loadFontBytes", () => {
  it("fails on a file under 1000 bytes, then fetches again and caches the success", async () => {
    const { loadFontBytes } = await freshModules();
    const fetchMock = vi.fn().mockResolvedValueOnce(fontResponse(999)).mockResolvedValueOnce(fontResponse(1000));
    vi.stubGlobal("fetch", fetchMock);
    await expect(loadFontBytes("amiri")).rejects.toThrow("Font file too small: Amiri");
    expect((await loadFontBytes("amiri")).length).toBe(1000);
    await loadFontBytes("amiri");
    expect(fetchMock).toHaveBeenCalledTimes(2);
    expect(fetchMock).toHaveBeenLastCalledWith("/fonts/Amiri-Regular.ttf");
  });

  it.each([
    ["a missing file", () => Promise.resolve(fontResponse(5000, 404))],
    ["a network failure", () => Promise.reject(new TypeError("Failed to fetch"))],
  ])("names the font on %s", async (_what, answer) => {
    const { loadFontBytes } = await freshModules();
    vi.stubGlobal("fetch", vi.fn(answer));
    await expect(loadFontBytes("nafees-riqa")).rejects.toThrow("Could not load font: Nafees Riqa");
  });

  it("reads a user font's bytes from the host", async () => {
    const double = installHostDouble();
    double.answer("list_user_fonts", () => [
      { path: "/f/My.ttf", file: "My.ttf", name: "My", size: 4000, urdu: true, arabic: true, latin: true },
    ]);
    double.files.set("/f/My.ttf", new Uint8Array(4000));
    const { loadFontBytes, refreshUserFonts } = await freshModules();
    await refreshUserFonts();
    expect((await loadFontBytes("user:My")).length).toBe(4000);
    expect(double.calls.at(-1)).toEqual({ command: "read_user_font", args: { path: "/f/My.ttf" } });
  });
});

describe("loadFont", () => {
  it("shares one load, adds the kashida companion, and ignores the companion's failure", async () => {
    const { loadFont } = await freshModules();
    FakeFontFace.failing.add("/fonts/kashida/");
    await Promise.all([loadFont("nafees-naskh"), loadFont("nafees-naskh")]);
    expect(FakeFontFace.made.map((f) => f.family)).toEqual(["Nafees Naskh", "Varqel Kashida Nafees Naskh"]);
    expect(FakeFontFace.made[0].source).toBe(`url("${new URL("/fonts/NafeesNaskh-Regular.ttf", document.baseURI).href}")`);
    expect(added).toEqual(["Nafees Naskh"]);
  });

  it("starts the kashida-words font alongside", async () => {
    const { loadFont } = await freshModules();
    await loadFont("jameel-noori-nastaleeq");
    await vi.waitFor(() => expect(added).toEqual(["Jameel Noori Nastaleeq", "Jameel Noori Kasheeda"]));
  });

  it("drops a failed load so the next call tries again, and loadFonts swallows failures", async () => {
    const { loadFont, loadFonts } = await freshModules();
    FakeFontFace.failing.add("Tazmero.ttf");
    await expect(loadFont("tazmero")).rejects.toThrow("A network error occurred.");
    await loadFonts(["tazmero", "amiri", "amiri"]);
    expect(FakeFontFace.made.filter((f) => f.family === "Tazmero")).toHaveLength(2);
    expect(added).toEqual(["Amiri"]);
  });
});

describe("refreshUserFonts", () => {
  const record = (name: string, path: string) => ({ path, file: name + ".ttf", name, size: 4000, urdu: true, arabic: true, latin: true });

  it("answers nothing in the browser edition", async () => {
    const { refreshUserFonts, useUserFontsStore } = await freshModules();
    await expect(refreshUserFonts()).resolves.toEqual([]);
    expect(useUserFontsStore.getState()).toMatchObject({ loaded: true, version: 0 });
  });

  it("replaces the entries, forgets removed fonts and drops a preference naming one", async () => {
    let listed = [record("Amiri", "/f/a.ttf"), record("Gone", "/f/g.ttf")];
    const double = installHostDouble();
    double.answer("list_user_fonts", () => listed);
    double.files.set("/f/g.ttf", new Uint8Array(2000));
    const m = await freshModules();
    expect(m.useUserFontsStore.getState().loaded).toBe(false);
    await m.refreshUserFonts();
    m.setPrefs({ fontKey: "user:Gone" });
    await m.loadFontBytes("user:Gone");
    listed = [record("Amiri", "/f/a.ttf")];
    await m.refreshUserFonts();
    expect(m.listAllFonts().filter((f) => f.style === "My Fonts").map((f) => f.key)).toEqual(["user:Amiri"]);
    expect(m.getPref("fontKey")).toBeUndefined();
    expect(m.useUserFontsStore.getState()).toMatchObject({ loaded: true, version: 2, fonts: listed });
  });

  it("logs a failed listing under fonts-list and keeps the previous entries", async () => {
    let fail = false;
    const double = installHostDouble();
    double.answer("list_user_fonts", () => {
      if (fail) throw "Could not list the fonts folder.";
      return [record("Amiri", "/f/a.ttf")];
    });
    double.answer("log_error", () => "/logs/vqr_error.log");
    const m = await freshModules();
    await m.refreshUserFonts();
    fail = true;
    await expect(m.refreshUserFonts()).resolves.toEqual([]);
    expect(double.calls.at(-1)).toEqual({
      command: "log_error",
      args: expect.objectContaining({ source: "fonts-list" }),
    });
    expect(m.findFont("user:Amiri")?.userPath).toBe("/f/a.ttf");
    expect(m.useUserFontsStore.getState()).toMatchObject({ loaded: true, version: 1 });
  });
});

describe("getKashidaWordsFont", () => {
  it("gives Jameel Noori Kasheeda for Jameel Noori Nastaleeq only", async () => {
    const { getKashidaWordsFont } = await freshModules();
    expect(getKashidaWordsFont("Jameel Noori Nastaleeq")?.key).toBe("jameel-noori-kasheeda");
    expect(getKashidaWordsFont("Amiri")).toBeUndefined();
  });
});
