// With the size limit lowered to 4 KB so the limits can be crossed with small documents.
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installHostDouble, type HostDouble } from "../../testing/hostDouble";
import { useToastStore } from "../../toast";
import { useDocumentStore } from "../store";
import { noticeIfLarge, serializeForSave } from "./serialize";

vi.mock("./limits", async (original) => ({ ...(await original<typeof import("./limits")>()), maxDocumentBytes: 4096 }));

let host: HostDouble;
beforeEach(() => {
  host = installHostDouble();
  useDocumentStore.getState().newDocument();
});
afterEach(() => host.uninstall());

function fill(bytes: number): void {
  const { pages, updateFrame } = useDocumentStore.getState();
  updateFrame(pages[0].id, pages[0].frames[0].id, { text: "x".repeat(bytes) }, true);
}

describe("serializing for Save", () => {
  it("saves a document within the limit without asking", async () => {
    fill(100);
    const result = await serializeForSave();
    expect(result!.size).toBe(new TextEncoder().encode(result!.text).length);
    expect(host.messages).toHaveLength(0);
  });

  it("stops when the user cancels the too-large question", async () => {
    fill(5000);
    host.messageAnswers.push(1);
    expect(await serializeForSave()).toBeNull();
    expect(host.messages[0]).toMatchObject({ title: "Document Too Large", kind: "warning", buttons: ["Make Smaller and Save", "Cancel"] });
    expect(host.messages[0].message).toMatch(/^This document is 0\.0 MB — more than the 0\.0 MB Varqel can open, so saved as it is, the file could not be opened again\.\n\nMake its pictures smaller/);
  });

  it("does not save when smaller pictures are not enough", async () => {
    fill(5000);
    host.messageAnswers.push(0, 0);
    expect(await serializeForSave()).toBeNull();
    expect(host.messages[1]).toMatchObject({ title: "Document Too Large", kind: "error" });
    expect(host.messages[1].message).toMatch(/^Even with smaller pictures the document is .+, so it was not saved\./);
  });

  it.each([
    [3073, true],
    [3072, false],
  ])("a save of %i bytes shows the size notice: %s", (size, shown) => {
    useToastStore.setState({ text: null });
    noticeIfLarge(size);
    expect(useToastStore.getState().text !== null).toBe(shown);
  });
});
