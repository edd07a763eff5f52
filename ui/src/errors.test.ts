import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { composeErrorMessage, errorText, installErrorHandlers, logError } from "./errors";
import { installHostDouble, uninstallHostDouble } from "./testing/hostDouble";

beforeEach(() => vi.spyOn(console, "error").mockImplementation(() => undefined));
afterEach(() => {
  uninstallHostDouble();
  vi.restoreAllMocks();
});

describe("errorText", () => {
  const cyclic: Record<string, unknown> = {};
  cyclic.self = cyclic;

  it.each([
    ["a string", "disk full", "disk full"],
    ["a plain object", { code: 5 }, '{"code":5}'],
    ["a number", 42, "42"],
    ["undefined", undefined, "undefined"],
    ["a cyclic object", cyclic, "[object Object]"],
  ])("turns %s into text", (_what, value, text) => {
    expect(errorText(value)).toBe(text);
  });

  it("gives an error's name, message and stack", () => {
    const error = new TypeError("bad");
    expect(errorText(error)).toBe(`TypeError: bad\n${error.stack}`);
    const bare = new RangeError("out");
    bare.stack = undefined;
    expect(errorText(bare)).toBe("RangeError: out");
  });
});

describe("composeErrorMessage", () => {
  it("answers the message alone in the browser edition", async () => {
    await expect(composeErrorMessage("Couldn't save the document.", "save", "x")).resolves.toBe("Couldn't save the document.");
  });

  it.each([
    ["/home/u/.local/share/varqel/vqr_error.log", "/home/u/.local/share/varqel"],
    ["C:\\Varqel\\VQR_ERROR.LOG", "C:\\Varqel"],
  ])("names the folder of %s", async (logPath, folder) => {
    const double = installHostDouble();
    double.answer("log_error", () => logPath);
    const text = await composeErrorMessage("Couldn't save the document.", "save", new Error("disk full"));
    expect(text).toBe(`Couldn't save the document. The details were saved in vqr_error.log (${folder}).`);
    const args = double.callsOf("log_error").at(-1) as { source: string; message: string };
    expect(args.source).toBe("save");
    expect(args.message).toMatch(/^\(local time .+\) Error: disk full\n/);
  });

  it("leaves the note out when the host could not log", async () => {
    installHostDouble().answer("log_error", () => {
      throw "Could not write the error log.";
    });
    await expect(logError("open", "x")).resolves.toBeNull();
    await expect(composeErrorMessage("Couldn't open it.", "open", "x")).resolves.toBe("Couldn't open it.");
  });
});

describe("installErrorHandlers", () => {
  it("logs uncaught errors and unhandled rejections once each, under their sources", async () => {
    const double = installHostDouble();
    double.answer("log_error", () => "/logs/vqr_error.log");
    installErrorHandlers();
    installErrorHandlers();
    window.dispatchEvent(new ErrorEvent("error", { message: "Script error", filename: "app.js", lineno: 3, colno: 7 }));
    const rejection = new Event("unhandledrejection") as PromiseRejectionEvent;
    Object.assign(rejection, { reason: { code: 1 } });
    window.dispatchEvent(rejection);
    await vi.waitFor(() => expect(double.calls).toHaveLength(2));
    const calls = double.calls.map(({ args }) => args as { source: string; message: string });
    expect(calls[0].source).toBe("uncaught");
    expect(calls[0].message).toMatch(/\) Script error \(app\.js:3:7\)$/);
    expect(calls[1].source).toBe("unhandled-promise");
    expect(calls[1].message).toMatch(/\) \{"code":1\}$/);
  });
});
