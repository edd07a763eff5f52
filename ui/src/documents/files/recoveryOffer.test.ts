// Each case needs a fresh module: the recovery offer runs once per program run.
import { afterEach, beforeEach, expect, it, vi } from "vitest";
import { doubleDataDir, installHostDouble, type HostDouble } from "../../testing/hostDouble";

const recoveryFile = `${doubleDataDir}/local-recovery.varqel.json`;
let host: HostDouble;

beforeEach(async () => {
  vi.resetModules();
  host = installHostDouble();
  (await import("./workspace")).ensureOfflineProfile();
});
afterEach(() => host.uninstall());

it.each([
  ["not JSON"],
  ['{"savedAt":1,"fileName":"x"}'],
  ['{"savedAt":1,"fileName":"x","doc":{"version":1,"pages":[]}}'],
])("removes broken recovery data %s without a word", async (text) => {
  host.files.set(recoveryFile, text);
  const { restoreRecovery } = await import("./recovery");
  expect(await restoreRecovery()).toBe(false);
  expect(host.files.has(recoveryFile)).toBe(false);
  expect(host.messages).toHaveLength(0);
});

it("discards the snapshot when the user says so", async () => {
  host.files.set(recoveryFile, JSON.stringify({ savedAt: 1, fileName: "", doc: { version: 1, pages: [{ frames: [] }] } }));
  host.messageAnswers.push(1);
  const { restoreRecovery } = await import("./recovery");
  const { useDocumentStore } = await import("../store");
  expect(await restoreRecovery()).toBe(false);
  expect(host.messages[0].message).toContain("“Untitled”");
  expect(host.files.has(recoveryFile)).toBe(false);
  expect(useDocumentStore.getState().dirty).toBe(false);
});
