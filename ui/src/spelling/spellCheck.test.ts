import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { serveDictionaries } from "./spelling.testkit";

// Building a Hunspell dictionary takes seconds when every core is busy.
vi.setConfig({ testTimeout: 30_000 });

beforeEach(() => {
  localStorage.clear();
  document.body.innerHTML = "";
});
afterEach(() => vi.unstubAllGlobals());

async function freshSpellCheck() {
  vi.resetModules();
  const [spellCheck, commands, selection, toast, urdu] = await Promise.all([
    import("./spellCheck"),
    import("./commands"),
    import("../editor/selection"),
    import("../toast"),
    import("./urduWords"),
  ]);
  return { ...spellCheck, ...commands, ...selection, ...toast, ...urdu };
}

function selectAllOf(html: string) {
  const host = document.createElement("div");
  host.className = "text-frame-edit";
  host.setAttribute("contenteditable", "true");
  host.setAttribute("lang", "ur");
  host.innerHTML = html;
  document.body.append(host);
  const range = document.createRange();
  range.selectNodeContents(host);
  return { host, range };
}

const markWords = (marks: readonly { word: string }[]) => marks.map((mark) => mark.word);

describe("the Spell Check report", () => {
  it.each([
    [[], false, "Spell check: no spelling mistakes found. (English: English (US))"],
    [[], true, "Spell check: no spelling mistakes found in the selection. (English: English (US))"],
    [["ur"], false, "Spell check: 1 Urdu word not in the word lists — right-click a marked word for suggestions."],
    [["en", "en"], true, "Spell check: 2 English words not in the word lists in the selection — right-click a marked word for suggestions."],
    [["ur", "en", "ur"], false, "Spell check: 2 Urdu and 1 English words not in the word lists — right-click a marked word for suggestions."],
  ] as const)("%j, selection %s", async (langs, inSelection, text) => {
    const { spellCheckReport } = await freshSpellCheck();
    const marks = langs.map((lang) => ({ lang, word: "w", range: document.createRange() }));
    expect(spellCheckReport(marks, inSelection)).toBe(text);
  });
});

describe("Spell Check of a selection", () => {
  it("marks only the selection without live marking; a new English dictionary drops the marks it accepts", async () => {
    serveDictionaries();
    const spelling = await freshSpellCheck();
    const { host, range } = selectAllOf("<div>زرقلوم Colour Thrqx</div>");
    const outside = selectAllOf("<div>زرافقس</div>");
    spelling.useSelectionStore.setState({ host, range, frameId: null, hasText: true, inTable: false });

    await spelling.runSpellCheck();
    expect(spelling.useSpellStore.getState().live).toBe(false);
    expect(markWords(spelling.currentSpellMarks())).toEqual(["زرقلوم", "Colour", "Thrqx"]);
    expect(spelling.useToastStore.getState().text).toBe(
      "Spell check: 1 Urdu and 2 English words not in the word lists in the selection — right-click a marked word for suggestions.",
    );
    expect(outside.host.textContent).toBe("زرافقس");

    await spelling.chooseEnglishDictionary("en-GB");
    expect(markWords(spelling.currentSpellMarks())).toEqual(["زرقلوم", "Thrqx"]);

    spelling.ignoreUrduWord("زرقلوم");
    spelling.refreshSpellMarks();
    expect(markWords(spelling.currentSpellMarks())).toEqual(["Thrqx"]);
  });

  it("without a selection marks every editor, goes live, and the next F7 turns it off", async () => {
    serveDictionaries();
    const spelling = await freshSpellCheck();
    selectAllOf("<div>زرقلوم</div>");
    selectAllOf("<div>Thrqx</div>");
    await spelling.runSpellCheck();
    expect(spelling.useSpellStore.getState().live).toBe(true);
    expect(markWords(spelling.currentSpellMarks())).toEqual(["زرقلوم", "Thrqx"]);
    await spelling.runSpellCheck();
    expect(spelling.useSpellStore.getState().live).toBe(false);
    expect(spelling.currentSpellMarks()).toEqual([]);
    expect(spelling.useToastStore.getState().text).toBe("Spell check is off.");
  });
});
