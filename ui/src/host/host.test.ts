import { afterEach, describe, expect, it } from "vitest";
import { installHostDouble, uninstallHostDouble } from "../testing/hostDouble";
import { hasHostBridge, invoke } from "./bridge";
import { closeRequestedEvent, onCloseRequested } from "./window";

afterEach(uninstallHostDouble);

describe("the host bridge", () => {
  it("is absent in the Web edition, where calls fail with a sentence", async () => {
    expect(hasHostBridge()).toBe(false);
    await expect(invoke("log_error", {})).rejects.toThrow("This needs the Varqel desktop program.");
  });

  it("hands byte answers over as a Uint8Array and JSON answers unchanged", async () => {
    const double = installHostDouble();
    double.answer("read_text_file", () => new Uint8Array([1, 2, 255]).buffer);
    double.files.set("/a.vqm", "{}");
    expect(hasHostBridge()).toBe(true);
    expect(await invoke("read_text_file", { path: "/a.txt" })).toEqual(new Uint8Array([1, 2, 255]));
    expect(await invoke("document_exists", { path: "/a.vqm" })).toBe(true);
  });
});

describe("onCloseRequested", () => {
  it.each([
    { prevent: false, destroyed: true },
    { prevent: true, destroyed: false },
  ])("destroys the window after the handler unless it prevents it (prevent: $prevent)", async ({ prevent, destroyed }) => {
    const double = installHostDouble();
    const seen: string[] = [];
    await onCloseRequested(async (event) => {
      seen.push("asked");
      if (prevent) event.preventDefault();
    });
    await double.emit(closeRequestedEvent, null);
    expect(seen).toEqual(["asked"]);
    expect(double.callsOf("plugin:window|destroy")).toEqual(destroyed ? [{ label: "main" }] : []);
  });
});
