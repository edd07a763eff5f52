import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { doubleDataDir, installHostDouble, type HostDouble } from "../../testing/hostDouble";
import { useDocumentStore } from "../store";
import { guardUnsavedChanges } from "./guard";
import { startNewDocument } from "./newDocument";
import { openDocument } from "./open";
import { restoreRecovery } from "./recovery";
import { useSavePromptStore } from "./savePromptStore";
import { ensureOfflineProfile, useWorkspaceStore } from "./workspace";

let host: HostDouble;
const twoPages = JSON.stringify({
  version: 1,
  pages: [
    { id: "p1", width: 794, height: 1123, frames: [{ id: "f1", isPageFrame: true, text: "سلام", lang: "pa" }] },
    { id: "p2", width: 794, height: 1123, frames: [] },
  ],
});

function type(text: string): void {
  const { pages, updateFrame } = useDocumentStore.getState();
  updateFrame(pages[0].id, pages[0].frames[0].id, { text, html: text }, true);
}

function recent(path: string) {
  return { path, name: "x", openedAt: 1, pages: 1, language: "ur" };
}

beforeEach(() => {
  host = installHostDouble();
  ensureOfflineProfile();
  useWorkspaceStore.setState({ recents: [] });
  useDocumentStore.getState().newDocument();
});
afterEach(() => host.uninstall());

describe("Open", () => {
  it("opens a chosen document and puts it at the top of Recent Files", async () => {
    host.files.set("/docs/kalam.varqel", twoPages);
    host.openAnswers.push("/docs/kalam.varqel");
    expect(await openDocument()).toBe(true);
    expect(useDocumentStore.getState()).toMatchObject({ filePath: "/docs/kalam.varqel", fileName: "kalam", dirty: false });
    expect(useDocumentStore.getState().pages).toHaveLength(2);
    expect(useWorkspaceStore.getState().recents[0]).toMatchObject({ path: "/docs/kalam.varqel", name: "kalam", pages: 2, language: "pa" });
    expect(JSON.parse(localStorage.getItem("varqel.recents.local")!)[0].path).toBe("/docs/kalam.varqel");
  });

  it.each([
    ["not JSON", "That file is not a valid Varqel document."],
    ['{"version":1,"pages":[]}', "That file is not a valid Varqel document."],
    ['{"version":1,"pages":[1,2]}', "That file is not a valid Varqel document. The details were saved in vqr_error.log (/home/user/.local/share/varqel)."],
  ])("refuses %s with a clear message and keeps the open document", async (text, message) => {
    type("رکھیں");
    useDocumentStore.setState({ dirty: false });
    host.files.set("/docs/bad.vqm", text);
    host.openAnswers.push("/docs/bad.vqm");
    expect(await openDocument()).toBe(false);
    expect(host.messages.at(-1)!.message).toBe(message);
    expect(useDocumentStore.getState().pages[0].frames[0].text).toBe("رکھیں");
  });

  it("tells a file that cannot be read apart, naming the log", async () => {
    host.openAnswers.push("/docs/gone.vqm");
    expect(await openDocument()).toBe(false);
    expect(host.messages.at(-1)!.message).toBe("Couldn't open that file. The details were saved in vqr_error.log (/home/user/.local/share/varqel).");
  });

  it.each([
    [0, []],
    [1, ["/docs/moved.vqm"]],
  ])("asks before removing a missing recent file (button %i keeps %o)", async (button, kept) => {
    useWorkspaceStore.getState().remember(recent("/docs/moved.vqm"));
    host.messageAnswers.push(button);
    expect(await openDocument("/docs/moved.vqm")).toBe(false);
    expect(host.messages[0].message).toBe(
      "“/docs/moved.vqm” could not be found. It may have been moved or deleted.\n\nRemove it from Recent Files?",
    );
    expect(useWorkspaceStore.getState().recents.map((entry) => entry.path)).toEqual(kept);
  });
});

describe("the save-changes question", () => {
  it.each([
    ["cancel", false, true],
    ["discard", true, false],
  ] as const)("answered %s: goes on %s", async (answer, goesOn, stillDirty) => {
    type("تبدیلی");
    const starting = startNewDocument();
    await Promise.resolve();
    expect(useSavePromptStore.getState().pending?.action).toBe("starting a new document");
    useSavePromptStore.getState().answer(answer);
    expect(await starting).toBe(goesOn);
    expect(useDocumentStore.getState().dirty).toBe(stillDirty);
  });

  it("saves under the name typed in the question, then goes on", async () => {
    type("تبدیلی");
    host.saveAnswers.push("/docs/named.vqm");
    const guarding = guardUnsavedChanges("closing");
    useSavePromptStore.getState().setSuggestedName("میری غزل");
    useSavePromptStore.getState().answer("save");
    expect(await guarding).toBe(true);
    expect(host.calls.find((call) => call.command === "plugin:dialog|save")!.args.defaultPath).toBe("میری غزل.vqm");
  });

  it("answers a pending question cancel when a new one is asked", async () => {
    type("تبدیلی");
    const first = guardUnsavedChanges("closing");
    const second = guardUnsavedChanges("opening another document");
    expect(await first).toBe(false);
    useSavePromptStore.getState().answer("discard");
    expect(await second).toBe(true);
  });
});

describe("crash recovery", () => {
  it("takes over the legacy snapshot once, offers it, and restores it as unsaved", async () => {
    const snapshot = { savedAt: Date.UTC(2026, 0, 2, 3, 4), fileName: "نظم", doc: JSON.parse(twoPages) };
    host.files.set(`${doubleDataDir}/recovery.varqel.json`, JSON.stringify(snapshot));
    host.messageAnswers.push(0);

    expect(await restoreRecovery()).toBe(true);

    expect(host.files.has(`${doubleDataDir}/recovery.varqel.json`)).toBe(false);
    expect(host.files.has(`${doubleDataDir}/local-recovery.varqel.json`)).toBe(true);
    expect(host.messages[0]).toMatchObject({ title: "Recover document", buttons: ["Restore", "Discard"] });
    expect(host.messages[0].message).toMatch(/^Varqel closed unexpectedly with unsaved work\.\n\n“نظم” — last auto-saved .+\.\n\nRestore it\?$/);
    expect(useDocumentStore.getState()).toMatchObject({ fileName: "نظم", filePath: null, dirty: true });
    expect(await restoreRecovery()).toBe(false);
  });
});
