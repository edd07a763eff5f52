// Loading fonts: bytes for the host's layout and PDF embedding, faces for the page.
import { logError } from "../errors";
import { host } from "../host/commands";
import { isDesktop } from "../hostCalls";
import { getPref, setPrefs } from "../prefs";
import {
  builtInFonts,
  findFont,
  getFontOrDefault,
  getUserFontEntries,
  setUserFontEntries,
  userFontCatalogueEntries,
  userFontKeyPrefix,
  type FontEntry,
  type UserFontEntry,
} from "./catalogue";
import { useUserFontsStore } from "./userFontsStore";

const MIN_FONT_BYTES = 1000;

const fontBytesCache = new Map<string, Uint8Array>();
const fontLoadCache = new Map<string, Promise<void>>();

export function forgetFontCaches(key: string): void {
  fontBytesCache.delete(key);
  fontLoadCache.delete(key);
}

async function fetchBuiltInFont(entry: FontEntry): Promise<Uint8Array> {
  let response: Response;
  try {
    response = await fetch(entry.url);
  } catch {
    throw new Error(`Could not load font: ${entry.label}`);
  }
  if (!response.ok) throw new Error(`Could not load font: ${entry.label}`);
  return new Uint8Array(await response.arrayBuffer());
}

/**
 * The interface font as TrueType, outside the catalogue: the PDF's text layer writes Latin words
 * that a document font lacks in it, as the host draws them.
 */
export const interfaceFontEntry: FontEntry = {
  key: "interface",
  label: "Manrope",
  cssFamily: "Manrope",
  url: "/fonts/ui/Manrope-Regular.ttf",
  style: "Sans",
};

export function loadInterfaceFontBytes(): Promise<Uint8Array> {
  return loadEntryBytes(interfaceFontEntry);
}

/** The font file's bytes; only successes are cached, so a failed key is fetched again next time. */
export function loadFontBytes(key: string): Promise<Uint8Array> {
  return loadEntryBytes(getFontOrDefault(key));
}

async function loadEntryBytes(entry: FontEntry): Promise<Uint8Array> {
  const cached = fontBytesCache.get(entry.key);
  if (cached) return cached;
  const bytes =
    entry.userPath !== undefined
      ? await host.read_user_font({ path: entry.userPath })
      : await fetchBuiltInFont(entry);
  if (bytes.length < MIN_FONT_BYTES) throw new Error(`Font file too small: ${entry.label}`);
  fontBytesCache.set(entry.key, bytes);
  return bytes;
}

async function addFace(family: string, source: string | ArrayBuffer): Promise<void> {
  const face = new FontFace(family, source);
  await face.load();
  document.fonts.add(face);
}

function absoluteUrlSource(url: string): string {
  return `url("${new URL(url, document.baseURI).href}")`;
}

async function loadEntry(entry: FontEntry): Promise<void> {
  if (entry.userPath !== undefined) {
    const bytes = await loadFontBytes(entry.key);
    await addFace(entry.cssFamily, bytes.slice().buffer);
  } else {
    await addFace(entry.cssFamily, absoluteUrlSource(entry.url));
  }
  if (entry.kashidaWordsKey) loadFont(entry.kashidaWordsKey).catch(() => undefined);
  if (entry.kashida) {
    // The companion only adds the tatweel stroke; text still shows without it.
    await addFace(entry.kashida.family, absoluteUrlSource(entry.kashida.url)).catch(() => undefined);
  }
}

/** Resolves once the font (and its companion) can be used in the page; concurrent calls share one load. */
export function loadFont(key: string): Promise<void> {
  const entry = getFontOrDefault(key);
  const running = fontLoadCache.get(entry.key);
  if (running) return running;
  const load = loadEntry(entry).catch((error: unknown) => {
    if (fontLoadCache.get(entry.key) === load) fontLoadCache.delete(entry.key);
    throw error;
  });
  fontLoadCache.set(entry.key, load);
  return load;
}

/** Tries every font; a failed one leaves its text to the next family of the stack. */
export async function loadFonts(keys: readonly string[]): Promise<void> {
  await Promise.allSettled([...new Set(keys)].map((key) => loadFont(key)));
  try {
    await document.fonts.ready;
  } catch {
    // Nothing more to wait for.
  }
}

export function getKashidaWordsFont(cssFamily: string): FontEntry | undefined {
  const entry = builtInFonts.find((font) => font.cssFamily === cssFamily);
  return entry?.kashidaWordsKey ? findFont(entry.kashidaWordsKey) : undefined;
}

/** Re-reads the user's fonts from the host; an empty list in the browser edition or on failure. */
export async function refreshUserFonts(): Promise<UserFontEntry[]> {
  if (!isDesktop()) return [];
  try {
    const list = await host.list_user_fonts();
    const paths = new Set(list.map((record) => record.path));
    for (const entry of getUserFontEntries()) {
      if (entry.userPath === undefined || !paths.has(entry.userPath)) forgetFontCaches(entry.key);
    }
    const entries = userFontCatalogueEntries(list);
    setUserFontEntries(entries);
    const preferred = getPref("fontKey");
    if (typeof preferred === "string" && preferred.startsWith(userFontKeyPrefix) && !entries.some((e) => e.key === preferred)) {
      setPrefs({ fontKey: undefined });
    }
    useUserFontsStore.setState((state) => ({ fonts: list, loaded: true, version: state.version + 1 }));
    return list;
  } catch (error) {
    await logError("fonts-list", error);
    useUserFontsStore.setState({ loaded: true });
    return [];
  }
}
