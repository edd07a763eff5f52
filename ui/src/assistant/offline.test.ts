import { afterEach, describe, expect, it, vi } from "vitest";
import { installHostDouble, uninstallHostDouble } from "../testing/hostDouble";
import { fetchAccountProfile } from "./offline";

afterEach(() => {
  uninstallHostDouble();
  vi.unstubAllGlobals();
});

describe("fetchAccountProfile", () => {
  it("answers no profile on the desktop without asking anyone", async () => {
    const double = installHostDouble();
    const fetched = vi.fn();
    vi.stubGlobal("fetch", fetched);
    await expect(fetchAccountProfile()).resolves.toBeNull();
    expect(double.calls).toEqual([]);
    expect(fetched).not.toHaveBeenCalled();
  });

  it("reads the browser edition's own site, and a refusal or failure is no profile", async () => {
    const answers = [new Response('{"name":"Asma"}'), new Response("", { status: 401 })];
    vi.stubGlobal("fetch", vi.fn(async (address: string) => (address === "/api/v1/me" ? answers.shift()! : new Response())));
    await expect(fetchAccountProfile()).resolves.toEqual({ name: "Asma" });
    await expect(fetchAccountProfile()).resolves.toBeNull();
    vi.stubGlobal("fetch", vi.fn(async () => Promise.reject(new TypeError("offline"))));
    await expect(fetchAccountProfile()).resolves.toBeNull();
  });
});
