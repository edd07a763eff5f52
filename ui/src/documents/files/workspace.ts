// The workspace profile and the recent-files list, kept per profile in browser storage.
import { create } from "zustand";

export interface RecentFile {
  path: string;
  name: string;
  openedAt: number;
  pages: number;
  language: string;
}

export interface WorkspaceProfile {
  userId: string;
  name: string;
}

export type WorkspaceView = "workspace" | "editor";

export interface WorkspaceStore {
  view: WorkspaceView;
  profile: WorkspaceProfile | null;
  offline: boolean;
  recents: RecentFile[];
  setView(view: WorkspaceView): void;
  setAccount(profile: WorkspaceProfile, offline?: boolean): void;
  remember(entry: RecentFile): void;
  forget(path: string): void;
}

export const maxRecents = 24;
export const offlineProfile: WorkspaceProfile = { userId: "local", name: "Local workspace" };

export function recentsStorageKey(userId: string): string {
  return "varqel.recents." + userId;
}

function isRecentFile(value: unknown): value is RecentFile {
  if (typeof value !== "object" || value === null) return false;
  const entry = value as Record<string, unknown>;
  return (
    typeof entry.path === "string" &&
    typeof entry.name === "string" &&
    typeof entry.openedAt === "number" &&
    Number.isFinite(entry.openedAt) &&
    typeof entry.language === "string" &&
    Number.isInteger(entry.pages) &&
    (entry.pages as number) > 0
  );
}

export function readRecents(userId: string): RecentFile[] {
  try {
    const parsed: unknown = JSON.parse(localStorage.getItem(recentsStorageKey(userId)) ?? "[]");
    return Array.isArray(parsed) ? parsed.filter(isRecentFile).slice(0, maxRecents) : [];
  } catch {
    return [];
  }
}

function writeRecents(profile: WorkspaceProfile | null, recents: RecentFile[]): void {
  if (!profile?.userId) return;
  try {
    localStorage.setItem(recentsStorageKey(profile.userId), JSON.stringify(recents));
  } catch {
    // Storage full or forbidden: the list lasts for this session only.
  }
}

export const useWorkspaceStore = create<WorkspaceStore>((set, get) => ({
  view: "workspace",
  profile: null,
  offline: false,
  recents: [],
  setView: (view) => set({ view }),
  setAccount: (profile, offline = false) =>
    set({ profile, offline, recents: readRecents(profile.userId), view: "workspace" }),
  remember: (entry) => {
    const recents = [entry, ...get().recents.filter((recent) => recent.path !== entry.path)]
      .sort((a, b) => b.openedAt - a.openedAt)
      .slice(0, maxRecents);
    writeRecents(get().profile, recents);
    set({ recents });
  },
  forget: (path) => {
    const recents = get().recents.filter((recent) => recent.path !== path);
    writeRecents(get().profile, recents);
    set({ recents });
  },
}));

/** Puts the offline profile in place when none is set, and shows the editor. */
export function ensureOfflineProfile(): void {
  const store = useWorkspaceStore.getState();
  if (!store.profile) store.setAccount(offlineProfile, true);
  useWorkspaceStore.getState().setView("editor");
}

/** The id that names the profile's files ("guest" before any profile is set). */
export function profileId(): string {
  return useWorkspaceStore.getState().profile?.userId || "guest";
}
