// Preferences: one JSON object in browser storage, read once per page life and merged on write.

export const PREFS_STORAGE_KEY = "varqel.prefs.v1";

export type Preferences = Record<string, unknown>;

let cache: Preferences | null = null;

function isPlainObject(value: unknown): value is Preferences {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

function readStored(): Preferences {
  try {
    if (typeof localStorage === "undefined") return {};
    const text = localStorage.getItem(PREFS_STORAGE_KEY);
    if (text === null) return {};
    const parsed: unknown = JSON.parse(text);
    return isPlainObject(parsed) ? parsed : {};
  } catch {
    return {};
  }
}

function prefs(): Preferences {
  if (cache === null) cache = readStored();
  return cache;
}

export function getPref<T = unknown>(key: string): T | undefined {
  return prefs()[key] as T | undefined;
}

export function setPrefs(patch: Preferences): void {
  const next: Preferences = { ...prefs() };
  for (const [key, value] of Object.entries(patch)) {
    if (value === undefined) delete next[key];
    else next[key] = value;
  }
  cache = next;
  try {
    localStorage.setItem(PREFS_STORAGE_KEY, JSON.stringify(next));
  } catch {
    // Storage full or forbidden: the change lasts until the page reloads.
  }
}
