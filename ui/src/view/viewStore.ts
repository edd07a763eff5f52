// How the editor is shown: zoom, edit or preview, the typing toggles and the dialog flags.
import { create } from "zustand";
import { useDocumentStore } from "../documents/store";
import { getPref, setPrefs } from "../prefs";

export const minZoom = 0.25;
export const maxZoom = 4;
export const zoomSteps: readonly number[] = [0.25, 0.33, 0.5, 0.67, 0.75, 0.8, 0.9, 1, 1.1, 1.25, 1.5, 1.75, 2, 2.5, 3, 4];

export type ViewMode = "edit" | "preview";

export function clampZoom(z: number): number {
  const rounded = Math.round(z * 100) / 100;
  return Math.min(maxZoom, Math.max(minZoom, rounded));
}

function initialZoom(): number {
  const stored = getPref<unknown>("zoom");
  return typeof stored === "number" && Number.isFinite(stored) && stored > 0 ? clampZoom(stored) : 1;
}

function boolPref(key: string, fallback: boolean): boolean {
  const stored = getPref<unknown>(key);
  return typeof stored === "boolean" ? stored : fallback;
}

type DialogFlag =
  | "printOpen"
  | "keyboardHelpOpen"
  | "pageSetupOpen"
  | "tableOpen"
  | "spacingOpen"
  | "tourOpen"
  | "textEffectsOpen"
  | "aboutOpen"
  | "fontsOpen"
  | "updateOpen"
  | "splashOpen"
  | "pictureExportOpen"
  | "mcpOpen"
  | "ocrOpen";

type DialogSetterName<F extends string> = F extends `${infer Name}Open` ? `set${Capitalize<Name>}Open` : never;

type DialogSetters = { [F in DialogFlag as DialogSetterName<F>]: (open: boolean) => void };

export interface ViewState extends Record<DialogFlag, boolean>, DialogSetters {
  zoom: number;
  viewMode: ViewMode;
  phonetic: boolean;
  kashida: boolean;
  objectBarOpen: boolean;
  aiPanelOpen: boolean;
  helpTopicsOpen: boolean;
  helpTopic: string | null;
  setZoom(z: number): void;
  zoomIn(): void;
  zoomOut(): void;
  fitZoom(): void;
  pageWidthZoom(): void;
  setViewMode(mode: ViewMode): void;
  togglePhonetic(): void;
  toggleKashida(): void;
  toggleObjectBar(): void;
  toggleAiPanel(): void;
  setAiPanel(open: boolean): void;
  setHelpTopicsOpen(open: boolean, topic?: string | null): void;
}

export const dialogFlags: readonly DialogFlag[] = [
  "printOpen",
  "keyboardHelpOpen",
  "pageSetupOpen",
  "tableOpen",
  "spacingOpen",
  "tourOpen",
  "textEffectsOpen",
  "aboutOpen",
  "fontsOpen",
  "updateOpen",
  "splashOpen",
  "pictureExportOpen",
  "mcpOpen",
  "ocrOpen",
];

export function nextZoomStep(zoom: number): number {
  return clampZoom(zoomSteps.find((step) => step > zoom + 0.001) ?? maxZoom);
}

export function previousZoomStep(zoom: number): number {
  return clampZoom([...zoomSteps].reverse().find((step) => step < zoom - 0.001) ?? minZoom);
}

function activePageSize(): { width: number; height: number } | null {
  const { pages, activePageId } = useDocumentStore.getState();
  return pages.find((page) => page.id === activePageId) ?? pages[0] ?? null;
}

function canvasBox(): { width: number; height: number } | null {
  const canvas = document.getElementById("document-canvas");
  if (!canvas) return null;
  return { width: canvas.clientWidth, height: canvas.clientHeight };
}

export const useViewStore = create<ViewState>()((set, get) => {
  const flags = Object.fromEntries(dialogFlags.map((flag) => [flag, false])) as Record<DialogFlag, boolean>;
  const setters = Object.fromEntries(
    dialogFlags.map((flag) => {
      const name = `set${flag[0].toUpperCase()}${flag.slice(1)}`;
      return [name, (open: boolean) => set({ [flag]: open } as Partial<ViewState>)];
    }),
  ) as unknown as DialogSetters;

  return {
    ...flags,
    ...setters,
    zoom: initialZoom(),
    viewMode: "edit",
    phonetic: boolPref("phonetic", true),
    kashida: boolPref("kashida", true),
    objectBarOpen: boolPref("layoutControls", false),
    aiPanelOpen: false,
    helpTopicsOpen: false,
    helpTopic: null,
    setZoom: (z) => set({ zoom: clampZoom(z) }),
    zoomIn: () => set({ zoom: nextZoomStep(get().zoom) }),
    zoomOut: () => set({ zoom: previousZoomStep(get().zoom) }),
    fitZoom: () => {
      const canvas = canvasBox();
      const page = activePageSize();
      if (!canvas || !page) return;
      const width = Math.max(1, canvas.width - 80);
      const height = Math.max(1, canvas.height - 100);
      set({ zoom: clampZoom(Math.floor(100 * Math.min(width / page.width, height / page.height)) / 100) });
    },
    pageWidthZoom: () => {
      const canvas = canvasBox();
      const page = activePageSize();
      if (!canvas || !page) return;
      const width = Math.max(1, canvas.width - 72);
      set({ zoom: clampZoom(Math.floor((100 * width) / page.width) / 100) });
    },
    setViewMode: (viewMode) => set({ viewMode }),
    togglePhonetic: () => set({ phonetic: !get().phonetic }),
    toggleKashida: () => {
      const kashida = !get().kashida;
      setPrefs({ kashida });
      set({ kashida });
    },
    toggleObjectBar: () => set({ objectBarOpen: !get().objectBarOpen }),
    toggleAiPanel: () => set({ aiPanelOpen: !get().aiPanelOpen }),
    setAiPanel: (aiPanelOpen) => set({ aiPanelOpen }),
    setHelpTopicsOpen: (helpTopicsOpen, topic) => set({ helpTopicsOpen, helpTopic: topic ?? null }),
  };
});

useViewStore.subscribe((state, previous) => {
  if (state.zoom !== previous.zoom || state.phonetic !== previous.phonetic || state.objectBarOpen !== previous.objectBarOpen) {
    setPrefs({ zoom: state.zoom, phonetic: state.phonetic, layoutControls: state.objectBarOpen });
  }
});
