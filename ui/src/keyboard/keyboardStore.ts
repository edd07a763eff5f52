// The on-screen keyboard's state: view, symbol tab, size, position and recent symbols are read
// from the preferences once and saved whenever they change; the layer and the pointed-at item
// live only while the program runs.
import { create } from "zustand";
import { getPref, setPrefs } from "../prefs";
import type { KeyboardLayer } from "./keyboardRows";
import { symbolGroups } from "./symbols";

export type KeyboardView = "keys" | "symbols";
export type KeyboardSize = "full" | "compact";

export interface Position {
  x: number;
  y: number;
}

export interface PointedItem {
  text: string;
  /** The keys that type it and a closing remark; none for a symbol, which is clicked. */
  how: { keys: string[]; suffix: string } | null;
}

export const maxRecentSymbols = 8;

export interface KeyboardState {
  view: KeyboardView;
  tab: string;
  size: KeyboardSize;
  position: Position | null;
  recent: string[];
  layer: KeyboardLayer;
  pointed: PointedItem | null;
  setView(view: KeyboardView): void;
  setTab(tab: string): void;
  setSize(size: KeyboardSize): void;
  setPosition(position: Position): void;
  setLayer(layer: KeyboardLayer): void;
  setPointed(item: PointedItem | null): void;
  rememberSymbol(text: string): void;
}

function readPosition(): Position | null {
  const stored = getPref<unknown>("keyboardPos");
  if (typeof stored !== "object" || stored === null) return null;
  const { x, y } = stored as Record<string, unknown>;
  return typeof x === "number" && typeof y === "number" && Number.isFinite(x) && Number.isFinite(y) ? { x, y } : null;
}

function readRecent(): string[] {
  const stored = getPref<unknown>("recentSymbols");
  return Array.isArray(stored) ? stored.filter((text): text is string => typeof text === "string").slice(0, maxRecentSymbols) : [];
}

function readTab(): string {
  const stored = getPref<unknown>("keyboardSymbolTab");
  return symbolGroups.some((group) => group.short === stored) ? (stored as string) : symbolGroups[0].short;
}

/** The text first, without its earlier place, at most eight. */
export function withRecent(recent: readonly string[], text: string): string[] {
  return [text, ...recent.filter((other) => other !== text)].slice(0, maxRecentSymbols);
}

/** A position inside the window for a box of this size, in whole pixels. */
export function clampToWindow(
  position: Position,
  width: number,
  height: number,
  windowWidth = window.innerWidth,
  windowHeight = window.innerHeight,
): Position {
  const within = (value: number, room: number) => Math.round(Math.min(Math.max(0, room), Math.max(0, value)));
  return { x: within(position.x, windowWidth - width), y: within(position.y, windowHeight - height) };
}

export const useKeyboardStore = create<KeyboardState>()((set, get) => ({
  view: getPref<unknown>("keyboardView") === "symbols" ? "symbols" : "keys",
  tab: readTab(),
  size: getPref<unknown>("keyboardSize") === "compact" ? "compact" : "full",
  position: readPosition(),
  recent: readRecent(),
  layer: "normal",
  pointed: null,
  setView: (view) => {
    set({ view });
    setPrefs({ keyboardView: view });
  },
  setTab: (tab) => {
    set({ tab });
    setPrefs({ keyboardSymbolTab: tab });
  },
  setSize: (size) => {
    set({ size });
    setPrefs({ keyboardSize: size });
  },
  setPosition: (position) => {
    set({ position });
    setPrefs({ keyboardPos: position });
  },
  setLayer: (layer) => set({ layer }),
  setPointed: (pointed) => set({ pointed }),
  rememberSymbol: (text) => {
    const recent = withRecent(get().recent, text);
    set({ recent });
    setPrefs({ recentSymbols: recent });
  },
}));
