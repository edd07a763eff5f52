import { act, type ReactElement } from "react";
import { createRoot, type Root } from "react-dom/client";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useDocumentStore } from "../documents/store";
import { joinWithAnd } from "../joinWithAnd";
import { installHostDouble, uninstallHostDouble, type HostDouble } from "../testing/hostDouble";
import { useViewStore } from "../view/viewStore";
import { builtInFonts, setUserFontEntries, userFontCatalogueEntries, type UserFontEntry } from "./catalogue";
import { fontsLackingLetters, fontsLackingLettersOf } from "./fontLacks";
import { FontsManagerDialog } from "./FontsManagerDialog";
import { MissingFontsBanner } from "./MissingFontsBanner";
import { missingFontKeys, missingFontsText } from "./missingFonts";
import { catalogueKeyOfUserFont, describeAddFontsResult } from "./userFontCommands";
import { useUserFontsStore } from "./userFontsStore";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const font = (name: string, extra: Partial<UserFontEntry> = {}): UserFontEntry => ({
  path: `/home/u/fonts/${name}.ttf`, file: `${name}.ttf`, name, size: 540068, urdu: true, arabic: true, latin: true, ...extra,
});

const textFrame = (fontKey: string, kind?: string) => ({ id: fontKey + (kind ?? ""), kind, fontKey, text: "x" }) as never;

const roots: Root[] = [];
function mount(element: ReactElement): HTMLElement {
  const host = document.body.appendChild(document.createElement("div"));
  const root = createRoot(host);
  roots.push(root);
  root.render(element);
  return host;
}

afterEach(() => {
  act(() => roots.splice(0).forEach((root) => root.unmount()));
  uninstallHostDouble();
  setUserFontEntries([]);
  useUserFontsStore.setState({ loaded: true, fonts: [], version: 0 });
  useViewStore.getState().setFontsOpen(false);
  document.body.replaceChildren();
});

describe("words for the user", () => {
  it("joins labels with commas and a final and", () => {
    const cases: [string[], string][] = [
      [[], ""],
      [["A"], "A"],
      [["A", "B"], "A and B"],
      [["A", "B", "C"], "A, B and C"],
    ];
    for (const [items, joined] of cases) expect(joinWithAnd(items)).toBe(joined);
  });

  it("reports an add as one Added line and a Not added line per refused file", () => {
    expect(
      describeAddFontsResult({
        added: [font("Amiri Bold"), font("Nafees")],
        failed: [["Broken.ttf", "not a usable font (unknown magic)"], ["Font.woff", "only .ttf and .otf fonts can be added"]],
      }),
    ).toBe(
      "Added: Amiri Bold, Nafees.\nNot added: Broken.ttf — not a usable font (unknown magic).\nNot added: Font.woff — only .ttf and .otf fonts can be added.",
    );
    expect(describeAddFontsResult({ added: [], failed: [["a.ttc", "only .ttf and .otf fonts can be added"]] })).toBe(
      "Not added: a.ttc — only .ttf and .otf fonts can be added.",
    );
  });

  it("keys a host record by its catalogue entry, a second Amiri as Amiri (2)", () => {
    const fonts = [font("Amiri"), font("Amiri", { path: "/home/u/fonts/Amiri (2).ttf" })];
    useUserFontsStore.setState({ fonts });
    expect(fonts.map(catalogueKeyOfUserFont)).toEqual(["user:Amiri", "user:Amiri (2)"]);
    expect(catalogueKeyOfUserFont(font("Gone", { path: "/elsewhere/Gone.ttf" }))).toBe("user:Gone");
  });
});

describe("fonts that lack a language's letters", () => {
  it("marks 48 built-in fonts for Punjabi, Saraiki and Kashmiri, 10 for Balochi, none for Urdu", () => {
    for (const lang of ["pnb", "skr", "ks"]) expect(fontsLackingLettersOf(lang).size).toBe(48);
    expect(fontsLackingLettersOf("pnb").has("jameel-noori-nastaleeq")).toBe(true);
    expect(fontsLackingLettersOf("pnb").has("amiri")).toBe(false);
    expect([...fontsLackingLettersOf("bal")]).toEqual(fontsLackingLetters.bal);
    for (const lang of ["ur", "ar", "en", null]) expect(fontsLackingLettersOf(lang).size).toBe(0);
    const known = new Set(builtInFonts.map((entry) => entry.key));
    for (const keys of Object.values(fontsLackingLetters)) expect(keys.every((key) => known.has(key))).toBe(true);
  });
});

describe("missing fonts", () => {
  it("lists the unknown keys of text frames once, in code-unit order", () => {
    setUserFontEntries(userFontCatalogueEntries([font("Mine")]));
    const pages = [
      { frames: [textFrame("zeta-font"), textFrame("noto-nastaliq"), textFrame("user:Mine"), textFrame("Alpha")] },
      { frames: [textFrame("zeta-font", "text"), textFrame("picture-font", "image"), textFrame("user:Gone")] },
    ] as never;
    expect(missingFontKeys(pages)).toEqual(["Alpha", "user:Gone", "zeta-font"]);
  });

  it("names one font in the singular and several joined with and", () => {
    expect(missingFontsText(["old-font_name"])).toBe(
      "This document uses Old Font Name, which isn't installed. Showing Noto Nastaliq Urdu instead.",
    );
    expect(missingFontsText(["user:Amiri Bold", "zeta"])).toBe(
      "This document uses Amiri Bold and Zeta, which aren't installed. Showing Noto Nastaliq Urdu instead.",
    );
  });

  it("shows the banner once the fonts are listed, hides it by signature and shows it again for another document", () => {
    let host!: HTMLElement;
    const pages = [{ id: "p", width: 794, height: 1123, margin: 40, frames: [textFrame("lost-a"), textFrame("lost-b")] }];
    act(() => {
      useUserFontsStore.setState({ loaded: false });
      useDocumentStore.setState({ pages: pages as never, filePath: "/docs/one.vqm", fileName: "one.vqm" });
      host = mount(<MissingFontsBanner />);
    });
    expect(host.textContent).toBe("");
    act(() => useUserFontsStore.setState({ loaded: true }));
    const banner = host.querySelector('[data-testid="missing-fonts-banner"]')!;
    expect(banner.textContent).toContain("This document uses Lost A and Lost B, which aren't installed.");
    expect(banner.querySelector("button")!.textContent).toBe("×"); // no Add Font… outside the desktop
    act(() => (host.querySelector('[aria-label="Hide this message"]') as HTMLButtonElement).click());
    expect(host.textContent).toBe("");
    act(() => useDocumentStore.setState({ pages: [...pages] as never }));
    expect(host.textContent).toBe("");
    act(() => useDocumentStore.setState({ filePath: "/docs/two.vqm", fileName: "two.vqm" }));
    expect(host.textContent).toContain("Lost A and Lost B");
  });
});

describe("the Fonts dialog", () => {
  let listed: UserFontEntry[];
  let double: HostDouble;
  const removed = () => double.callsOf("remove_user_font").map(({ path }) => path);
  const messages = () => double.messages.map(({ message }) => message);

  beforeEach(() => {
    listed = [font("Amiri Bold"), font("DejaVu Serif", { urdu: false, arabic: false, size: 100 }), font("Dingbats", { urdu: false, arabic: false, latin: false })];
    double = installHostDouble();
    double.answer("list_user_fonts", () => listed);
    double.answer("user_fonts_folder", () => "/home/u/Library/Application Support/VarqelMultiplatform/fonts");
    double.answer("remove_user_font", ({ path }) => {
      listed = listed.filter((entry) => entry.path !== path);
      return null;
    });
    double.answer("open_user_fonts_folder", () => {
      throw "Could not open /x: No such file or directory";
    });
    double.answer("log_error", () => "/home/u/vqr_error.log");
  });

  async function openDialog(): Promise<void> {
    await act(async () => {
      mount(<FontsManagerDialog />);
      useViewStore.getState().setFontsOpen(true);
    });
    await act(async () => new Promise((resolve) => setTimeout(resolve, 0)));
  }
  const dialog = () => document.querySelector('[data-testid="fonts-dialog"]') as HTMLElement;
  const button = (text: string) =>
    Array.from(dialog().querySelectorAll("button")).find((b) => b.textContent === text) as HTMLButtonElement;
  const click = async (target: HTMLButtonElement) => {
    await act(async () => target.click());
    await act(async () => new Promise((resolve) => setTimeout(resolve, 0)));
  };

  it("lists each font with its file, size and scripts, and names the folder", async () => {
    await openDialog();
    const rows = Array.from(dialog().querySelectorAll('[data-testid="font-row"]')).map((row) => row.textContent);
    expect(rows[0]).toContain("Amiri Bold.ttf · 527 KB · Urdu · Arabic · English");
    expect(rows[1]).toContain("DejaVu Serif.ttf · 1 KB · English");
    expect(rows[2]).toContain("Dingbats.ttf · 527 KB · no Urdu/Arabic/English letters");
    expect(dialog().textContent).toContain(
      "They are kept in /home/u/Library/Application Support/VarqelMultiplatform/fonts. You can also copy font files there and press Refresh.",
    );
  });

  it("asks before removing, says when the document uses the font, and No deletes nothing", async () => {
    act(() => useDocumentStore.setState({ pages: [{ id: "p", frames: [textFrame("user:Amiri Bold")] }] as never }));
    await openDialog();
    double.messageAnswers.push(1);
    await click(dialog().querySelector('[title="Remove Amiri Bold"]') as HTMLButtonElement);
    expect(messages()).toEqual([
      'Remove the font "Amiri Bold"?\n\nThe file Amiri Bold.ttf will be deleted from the fonts folder.\n\nThis document uses it; its text will be shown in Noto Nastaliq Urdu instead.',
    ]);
    expect(removed()).toEqual([]);

    double.messageAnswers.push(0);
    await click(dialog().querySelector('[title="Remove DejaVu Serif"]') as HTMLButtonElement);
    expect(messages()[1]).toBe('Remove the font "DejaVu Serif"?\n\nThe file DejaVu Serif.ttf will be deleted from the fonts folder.');
    expect(removed()).toEqual(["/home/u/fonts/DejaVu Serif.ttf"]);
    expect(dialog().querySelector('[role="status"]')!.textContent).toBe("Removed DejaVu Serif.");
    expect(dialog().querySelectorAll('[data-testid="font-row"]')).toHaveLength(2);
  });

  it("counts the fonts on Refresh and reports a failure with where the log lies", async () => {
    await openDialog();
    await click(button("Refresh"));
    expect(dialog().querySelector('[role="status"]')!.textContent).toBe("3 fonts found.");
    listed = [font("Only")];
    await click(button("Refresh"));
    expect(dialog().querySelector('[role="status"]')!.textContent).toBe("1 font found.");
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    await click(button("Open Fonts Folder"));
    const status = dialog().querySelector('[role="status"]')!;
    expect(status.textContent).toBe("Couldn't open the fonts folder. The details were saved in vqr_error.log (/home/u).");
    expect(status.className).toContain("text-red-700");
  });

  it("says how to start when there are no fonts", async () => {
    listed = [];
    await openDialog();
    expect(dialog().querySelector('[aria-label="My fonts"]')!.textContent).toBe("No fonts added yet. Press Add Font… to add one.");
  });
});
