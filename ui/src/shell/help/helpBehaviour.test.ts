import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { copyTextToClipboard } from "../../clipboardText";
import { useWorkspaceStore } from "../../documents/files/workspace";
import { getPref, setPrefs } from "../../prefs";
import { useViewStore } from "../../view/viewStore";
import { handleGlobalKey } from "../keyHandler";
import { attachCommand } from "../registry";
import { rightsLine } from "./AboutDialog";
import { expandShortcutPlaceholders, expandTourPlaceholders, filterTopics, normaliseHelpSearch, shortcutList, shownTopics } from "./helpText";
import { cardPlacement } from "./tourPlacement";
import { countingSteps, openTour, useTourStore } from "./tourStore";

describe("shortcut placeholders", () => {
  it.each([
    ["Save with {k:file.save}.", "Save with Ctrl+S.", "Save with Ctrl+S."],
    ["Help {k:help.topics} here", "Help — here", "Help  here"],
    ["{k:no.suchCommand}!", "!", "!"],
    ["{k:file.save}{k:edit.redo} {k:}", "Ctrl+SCtrl+Y {k:}", "Ctrl+SCtrl+Y {k:}"],
  ])("%s", (text, inHelp, inTour) => {
    expect(expandShortcutPlaceholders(text)).toBe(inHelp);
    expect(expandTourPlaceholders(text)).toBe(inTour);
  });
});

describe("shortcut list", () => {
  it("lists registry commands with keys, labels without a final ellipsis", () => {
    const rows = shortcutList();
    expect(rows).toContainEqual({ label: "Save", keys: "Ctrl+S" });
    expect(rows).toContainEqual({ label: "Open", keys: "Ctrl+O" });
    expect(rows.find((row) => row.label.startsWith("Help Topics"))).toBeUndefined();
    expect(rows.every((row) => row.keys && !row.label.endsWith("…"))).toBe(true);
  });
});

describe("help search", () => {
  it.each([
    ["ABC", "abc"],
    ["غَزَل", "غزل"],
    ["كتاب", "کتاب"],
    ["يہ", "یہ"],
    ["بـــہت", "بہت"],
    ["\u0670\u065F", ""],
  ])("normalises %s", (query, normalised) => expect(normaliseHelpSearch(query)).toBe(normalised));

  const found = (query: string) => filterTopics(shownTopics(), query).map((topic) => topic.id);

  it.each([
    ["couplet", ["poetry"]],
    ["غزل", ["poetry", "files"]],
    ["غَزَل", ["poetry", "files"]],
    // Arabic kaf and yeh find the Urdu keheh and Farsi yeh of "کشیدہ".
    ["كشيدہ", ["fonts", "align"]],
    ["  Kashida  ", ["align", "tools"]],
    ["xyzzy", []],
  ])("%s finds %j", (query, ids) => expect(found(query)).toEqual(expect.arrayContaining(ids)));

  it("keeps every topic for an empty query and finds nothing for nonsense", () => {
    expect(found("  ")).toHaveLength(13);
    expect(found("qqqzzz")).toEqual([]);
  });

  it("searches expanded shortcuts and the shortcut table", () => {
    expect(found("ctrl+shift+k")).toEqual(expect.arrayContaining(["typing", "shortcuts"]));
    expect(found("Keyboard shortcuts")).toEqual(["shortcuts"]);
  });
});

describe("tour card placement", () => {
  it.each([
    ["no target: centred", null, { kind: "centre", width: 380 }],
    ["tall target: in from its left, below its top", { left: 100, top: 50, width: 600, height: 700 }, { kind: "at", width: 380, left: 140, top: 110 }],
    ["tall target near the top: at least 80 down", { left: 100, top: 0, width: 600, height: 700 }, { kind: "at", width: 380, left: 140, top: 80 }],
    ["small target: centred below it", { left: 400, top: 100, width: 100, height: 30 }, { kind: "at", width: 380, left: 260, top: 148 }],
    ["at the left edge: kept 12 inside", { left: 0, top: 100, width: 40, height: 30 }, { kind: "at", width: 380, left: 12, top: 148 }],
    ["at the right edge: kept 12 inside", { left: 1180, top: 100, width: 20, height: 30 }, { kind: "at", width: 380, left: 808, top: 148 }],
    ["near the bottom: above it", { left: 400, top: 700, width: 100, height: 30 }, { kind: "above", width: 380, left: 260, bottom: 118 }],
  ])("%s", (_, target, placement) => expect(cardPlacement(target, 1200, 800)).toEqual(placement));

  it("narrows the card in a narrow window", () => {
    expect(cardPlacement(null, 300, 800)).toEqual({ kind: "centre", width: 276 });
  });
});

describe("tour", () => {
  const press = (key: string) => {
    const event = new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true });
    window.dispatchEvent(event);
    handleGlobalKey(event);
    return event;
  };

  beforeEach(() => {
    useWorkspaceStore.setState({ view: "editor" });
    setPrefs({ tourSeen: undefined });
    document.body.innerHTML = `
      <nav class="app-menubar"><button> File </button><button>Insert</button><button>Format</button><button>Help</button></nav>
      <div class="text-frame--page"></div><span data-tour="language"></span><span data-tour="font"></span>
      <span data-tour="align"></span><span data-tour="phonetic"></span><span data-tour="keyboard"></span>`;
    openTour();
  });
  afterEach(() => {
    useViewStore.getState().setTourOpen(false);
    document.body.replaceChildren();
  });

  it("counts the steps whose targets are on the page", () => {
    expect(countingSteps()).toHaveLength(11);
    document.querySelector("[data-tour=language]")!.remove();
    expect(countingSteps()).toEqual([0, 1, 3, 4, 5, 6, 7, 8, 9, 10]);
  });

  it("moves with the arrows and Enter before any shortcut sees them, and finishes on the last step", () => {
    const save = vi.fn();
    attachCommand("file.save", { run: save });
    document.querySelector("[data-tour=language]")!.remove();
    expect(press("ArrowLeft").defaultPrevented).toBe(true);
    expect(useTourStore.getState().step).toBe(0);
    press("ArrowRight");
    press("Enter");
    expect(useTourStore.getState().step).toBe(3); // step 3's target is missing
    press("ArrowLeft");
    expect(useTourStore.getState().step).toBe(1);
    for (let i = 0; i < 8; i += 1) press("Enter");
    expect(useTourStore.getState().step).toBe(10);
    expect(useViewStore.getState().tourOpen).toBe(true);
    press("Enter");
    expect(useViewStore.getState().tourOpen).toBe(false);
    expect(getPref("tourSeen")).toBe(true);
    // Closed, the tour takes no keys.
    expect(press("Enter").defaultPrevented).toBe(false);
    expect(save).not.toHaveBeenCalled();
  });

  it("opening closes the help window, and Escape finishes at once", () => {
    useViewStore.getState().setHelpTopicsOpen(true);
    openTour();
    expect(useViewStore.getState().helpTopicsOpen).toBe(false);
    press("Escape");
    expect(useViewStore.getState().tourOpen).toBe(false);
    expect(getPref("tourSeen")).toBe(true);
  });
});

describe("copying text", () => {
  const clipboard = Object.getOwnPropertyDescriptor(navigator, "clipboard");
  afterEach(() => {
    if (clipboard) Object.defineProperty(navigator, "clipboard", clipboard);
    else delete (navigator as { clipboard?: unknown }).clipboard;
    delete (document as { execCommand?: unknown }).execCommand;
  });

  const setClipboard = (writeText?: () => Promise<void>) =>
    Object.defineProperty(navigator, "clipboard", { configurable: true, value: writeText ? { writeText } : undefined });

  it.each([
    ["the clipboard service agrees", () => Promise.resolve(), false, true, ""],
    ["the service refuses, the copy command works", () => Promise.reject(new Error("denied")), true, true, "hello@varqel.org"],
    ["no service, the copy command works", undefined, true, true, "hello@varqel.org"],
    ["the service refuses and the copy command fails", () => Promise.reject(new Error("denied")), false, false, "hello@varqel.org"],
  ])("%s", async (_, writeText, commandWorks, copied, selected) => {
    setClipboard(writeText);
    let seen = "";
    document.execCommand = vi.fn(() => {
      const area = document.activeElement as HTMLTextAreaElement;
      seen = area.value.slice(area.selectionStart, area.selectionEnd);
      return commandWorks;
    });
    expect(await copyTextToClipboard("hello@varqel.org")).toBe(copied);
    expect(seen).toBe(selected);
    expect(document.querySelector("textarea")).toBeNull();
  });
});

describe("rights line", () => {
  it.each([
    [2025, "2026"],
    [2026, "2026"],
    [2031, "2031"],
  ])("in %i ends with %s", (year, shown) => expect(rightsLine(new Date(year, 5, 1))).toContain(`© ${shown} `));
});
