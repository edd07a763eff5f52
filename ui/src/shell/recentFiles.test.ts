import { afterEach, beforeEach, expect, it, vi } from "vitest";
import { ensureOfflineProfile, useWorkspaceStore } from "../documents/files/workspace";
import { useDocumentStore } from "../documents/store";
import { trackRecentFiles } from "./recentFiles";

let stop: () => void;
beforeEach(() => {
  localStorage.clear();
  ensureOfflineProfile();
  useWorkspaceStore.setState({ recents: [] });
  useDocumentStore.getState().newDocument();
  stop = trackRecentFiles();
});
afterEach(() => {
  stop();
  vi.useRealTimers();
});

it("moves the document's file to the top when it gets a file or is saved, and not on typing", () => {
  vi.useFakeTimers({ now: 1000 });
  const store = useDocumentStore.getState();
  store.markSaved("/docs/a.vqm", "a");
  vi.setSystemTime(2000);
  store.markSaved("/docs/b.vqm", "b");
  expect(useWorkspaceStore.getState().recents.map((recent) => recent.path)).toEqual(["/docs/b.vqm", "/docs/a.vqm"]);

  vi.setSystemTime(3000);
  useDocumentStore.setState({ filePath: "/docs/a.vqm", fileName: "a" });
  expect(useWorkspaceStore.getState().recents[0]).toMatchObject({ path: "/docs/a.vqm", openedAt: 3000, pages: 1, language: "ur" });
  const before = useWorkspaceStore.getState().recents;
  const page = useDocumentStore.getState().pages[0];
  useDocumentStore.getState().updateFrame(page.id, page.frames[0].id, { text: "xy" });
  expect(useWorkspaceStore.getState().recents).toBe(before);

  vi.setSystemTime(4000);
  useDocumentStore.getState().markSaved("/docs/b.vqm", "b");
  expect(useWorkspaceStore.getState().recents[0].path).toBe("/docs/b.vqm");
});
