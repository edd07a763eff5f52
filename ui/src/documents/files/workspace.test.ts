import { beforeEach, describe, expect, it } from "vitest";
import { maxRecents, offlineProfile, readRecents, useWorkspaceStore, type RecentFile } from "./workspace";

const entry = (path: string, openedAt: number): RecentFile => ({ path, name: path, openedAt, pages: 1, language: "ur" });

beforeEach(() => {
  localStorage.clear();
  useWorkspaceStore.setState({ profile: null, recents: [], view: "workspace" });
});

describe("recent files", () => {
  it("keeps the newest first, one entry per path, at most 24, stored under the profile", () => {
    useWorkspaceStore.getState().setAccount(offlineProfile, true);
    for (let i = 0; i < 30; i++) useWorkspaceStore.getState().remember(entry(`/d/${i}.vqm`, i));
    useWorkspaceStore.getState().remember(entry("/d/5.vqm", 100));
    const paths = useWorkspaceStore.getState().recents.map((recent) => recent.path);
    expect(paths).toHaveLength(maxRecents);
    expect(paths[0]).toBe("/d/5.vqm");
    expect(paths.filter((path) => path === "/d/5.vqm")).toHaveLength(1);
    expect(readRecents("local")).toEqual(useWorkspaceStore.getState().recents);

    useWorkspaceStore.getState().forget("/d/5.vqm");
    expect(readRecents("local").some((recent) => recent.path === "/d/5.vqm")).toBe(false);
  });

  it("writes nothing without a profile", () => {
    useWorkspaceStore.getState().remember(entry("/d/a.vqm", 1));
    expect(useWorkspaceStore.getState().recents).toHaveLength(1);
    expect(localStorage.length).toBe(0);
  });

  it.each([
    ["not json", []],
    ['{"path":"/a"}', []],
    [
      JSON.stringify([entry("/ok.vqm", 1), { ...entry("/zero.vqm", 1), pages: 0 }, { ...entry("/nan.vqm", 1), openedAt: null }, 7, { ...entry("/half.vqm", 1), pages: 1.5 }]),
      ["/ok.vqm"],
    ],
  ])("reads stored %s as %o", (stored, paths) => {
    localStorage.setItem("varqel.recents.local", stored);
    expect(readRecents("local").map((recent) => recent.path)).toEqual(paths);
  });
});
