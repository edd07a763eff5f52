import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { doubleDataDir, gate, installHostDouble, type HostDouble } from "../../testing/hostDouble";
import { useDocumentStore } from "../store";
import { autosave, saveRecoverySnapshot } from "./autosave";
import { saveDocument, saveDocumentAs } from "./save";
import { ensureOfflineProfile } from "./workspace";

const recoveryFile = `${doubleDataDir}/local-recovery.varqel.json`;
let host: HostDouble;

function type(text: string): void {
  const { pages, updateFrame } = useDocumentStore.getState();
  updateFrame(pages[0].id, pages[0].frames[0].id, { text, html: text }, true);
}

function mainText(file: string): string {
  return JSON.parse(host.fileText(file)).pages[0].frames[0].text;
}

beforeEach(() => {
  host = installHostDouble();
  ensureOfflineProfile();
  useDocumentStore.getState().newDocument();
});
afterEach(() => host.uninstall());

describe("Save and Save As", () => {
  it("asks where to save an untitled document and writes two-space JSON there as .vqm", async () => {
    useDocumentStore.setState({ fileName: "Ghazal: a/b" });
    type("پہلا مصرع");
    host.saveAnswers.push("/docs/ghazal");
    host.files.set(recoveryFile, "{}");

    expect(await saveDocument()).toBe(true);

    const save = host.calls.find((call) => call.command === "plugin:dialog|save")!;
    expect(save.args.defaultPath).toBe("Ghazal_ a_b.vqm");
    const written = host.fileText("/docs/ghazal.vqm");
    expect(written.startsWith('{\n  "version": 1,\n  "pages": [')).toBe(true);
    expect(mainText("/docs/ghazal.vqm")).toBe("پہلا مصرع");
    expect(useDocumentStore.getState()).toMatchObject({ filePath: "/docs/ghazal.vqm", fileName: "ghazal", dirty: false });
    expect(host.files.has(recoveryFile)).toBe(false);
  });

  it("saves back to a .vqm without asking, but a .zelvor document gets a new path", async () => {
    useDocumentStore.setState({ filePath: "/docs/old.vqm", fileName: "old", dirty: true });
    expect(await saveDocument()).toBe(true);
    expect(host.calls.some((call) => call.command === "plugin:dialog|save")).toBe(false);
    expect(host.files.has("/docs/old.vqm")).toBe(true);

    useDocumentStore.setState({ filePath: "/docs/legacy.zelvor", fileName: "legacy", dirty: true });
    host.saveAnswers.push("/docs/legacy.vqm");
    expect(await saveDocument()).toBe(true);
    expect(host.calls.filter((call) => call.command === "plugin:dialog|save")).toHaveLength(1);
    expect(useDocumentStore.getState().filePath).toBe("/docs/legacy.vqm");
  });

  it.each([
    [1, false],
    [0, true],
  ])("asks before replacing a .vqm the panel never showed (button %i → written %s)", async (button, written) => {
    host.files.set("/docs/poem.vqm", "old text");
    host.saveAnswers.push("/docs/poem.txt");
    host.messageAnswers.push(button);
    type("نیا");

    expect(await saveDocumentAs()).toBe(written);

    expect(host.messages[0]).toMatchObject({ message: "“/docs/poem.vqm” already exists.\n\nReplace it?", buttons: ["Replace", "Cancel"] });
    expect(host.files.get("/docs/poem.vqm") === "old text").toBe(!written);
    expect(host.files.has("/docs/poem.txt")).toBe(false);
  });

  it("reports a refused write with the log folder and keeps the document unsaved", async () => {
    host.writeFailure = "Could not write “/locked/a.vqm”: Is a directory";
    host.saveAnswers.push("/locked/a.vqm");
    type("متن");

    expect(await saveDocument()).toBe(false);

    expect(useDocumentStore.getState()).toMatchObject({ dirty: true, filePath: null, saveError: host.writeFailure });
    expect(host.messages.at(-1)!.message).toBe(
      "Couldn't save the document. The details were saved in vqr_error.log (/home/user/.local/share/varqel).",
    );
    expect(host.calls.find((call) => call.command === "log_error")!.args.source).toBe("save");
  });

  it("keeps an edit made during the write unsaved, and leaves a document that replaced it alone", async () => {
    const held = gate();
    host.writeGate = held.promise;
    host.saveAnswers.push("/docs/a.vqm");
    type("پہلے");
    const saving = saveDocument();
    await new Promise((resolve) => setTimeout(resolve, 0));
    type("بعد میں");
    held.open();
    expect(await saving).toBe(true);
    expect(mainText("/docs/a.vqm")).toBe("پہلے");
    expect(useDocumentStore.getState()).toMatchObject({ filePath: "/docs/a.vqm", dirty: true });

    const second = gate();
    host.writeGate = second.promise;
    const savingAgain = saveDocument();
    await new Promise((resolve) => setTimeout(resolve, 0));
    useDocumentStore.getState().newDocument();
    second.open();
    await savingAgain;
    expect(useDocumentStore.getState()).toMatchObject({ filePath: null, fileName: "Untitled" });
  });
});

describe("autosave and the recovery snapshot", () => {
  it("autosaves a document with a file as compact JSON; typing meanwhile keeps it dirty", async () => {
    useDocumentStore.setState({ filePath: "/docs/a.vqm", fileName: "a" });
    type("ایک");
    await autosave();
    expect(host.fileText("/docs/a.vqm").startsWith('{"version":1,"pages":[')).toBe(true);
    expect(useDocumentStore.getState().dirty).toBe(false);

    const held = gate();
    host.writeGate = held.promise;
    type("دو");
    const saving = autosave();
    await new Promise((resolve) => setTimeout(resolve, 0));
    type("تین");
    held.open();
    await saving;
    expect(mainText("/docs/a.vqm")).toBe("دو");
    expect(useDocumentStore.getState().dirty).toBe(true);
  });

  it("snapshots an untitled document instead of saving it, and Save removes the snapshot", async () => {
    type("غیر محفوظ");
    await Promise.all([autosave(), saveRecoverySnapshot()]);
    expect(host.calls.some((call) => call.command === "write_document")).toBe(false);
    const snapshot = JSON.parse(host.fileText(recoveryFile));
    expect(snapshot).toMatchObject({ fileName: "Untitled", doc: { version: 1 } });
    expect(snapshot.doc.pages[0].frames[0].text).toBe("غیر محفوظ");

    host.saveAnswers.push("/docs/b.vqm");
    await saveDocument();
    expect(host.files.has(recoveryFile)).toBe(false);
  });

  it("snapshots a document whose autosave failed, and logs the failure quietly", async () => {
    useDocumentStore.setState({ filePath: "/docs/a.vqm", fileName: "a" });
    type("ایک");
    host.writeFailure = "Could not write “/docs/a.vqm”: No space left on device";
    await Promise.all([autosave(), saveRecoverySnapshot()]);
    expect(useDocumentStore.getState().saveError).toBe(host.writeFailure);
    expect(host.calls.find((call) => call.command === "log_error")!.args.source).toBe("auto-save");
    expect(host.messages).toHaveLength(0);
    expect(host.files.has(recoveryFile)).toBe(true);
  });

  it("does not snapshot a clean document", async () => {
    await Promise.all([autosave(), saveRecoverySnapshot()]);
    expect(host.files.has(recoveryFile)).toBe(false);
  });
});
