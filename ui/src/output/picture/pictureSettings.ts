// What Export As Picture makes: size preset, format, resolution, fit and background, remembered
// in the preference "pictureExport".
import { useDocumentStore } from "../../documents/store";
import { getPref, setPrefs } from "../../prefs";

export type PicturePresetId = "page" | "square" | "portrait" | "story" | "landscape" | "wide" | "custom";
export type PictureFormat = "png" | "jpeg";
export type PictureFit = "content" | "page";

export interface PictureExportSettings {
  preset: PicturePresetId;
  format: PictureFormat;
  scale: 1 | 2 | 3;
  fit: PictureFit;
  background: string;
  /** Never stored: every opening starts with the active page alone. */
  allPages: boolean;
  customW: number;
  customH: number;
}

export interface PicturePreset {
  id: PicturePresetId;
  label: string;
  detail: string;
  /** Fixed presets only. */
  size?: { w: number; h: number };
}

export const picturePresets: readonly PicturePreset[] = [
  { id: "page", label: "Page size", detail: "The page as designed" },
  { id: "square", label: "Square post", detail: "1080 × 1080 · Instagram, Facebook, WhatsApp", size: { w: 1080, h: 1080 } },
  { id: "portrait", label: "Portrait post 4:5", detail: "1080 × 1350 · Instagram, Facebook", size: { w: 1080, h: 1350 } },
  { id: "story", label: "Story / Status 9:16", detail: "1080 × 1920 · WhatsApp Status, Instagram & Facebook Stories", size: { w: 1080, h: 1920 } },
  { id: "landscape", label: "Landscape post", detail: "1200 × 630 · Facebook, X (Twitter), link previews", size: { w: 1200, h: 630 } },
  { id: "wide", label: "Wide 16:9", detail: "1920 × 1080 · YouTube thumbnails, slides", size: { w: 1920, h: 1080 } },
  { id: "custom", label: "Custom size", detail: "Your own width and height in pixels" },
];

export const backgroundSwatches: readonly { name: string; color: string }[] = [
  { name: "White", color: "#ffffff" },
  { name: "Cream", color: "#f6efe2" },
  { name: "Light gold", color: "#fdf3d7" },
  { name: "Light green", color: "#e8f3ec" },
  { name: "Black", color: "#1f1f1f" },
];

export const minPictureSide = 16;
export const maxPictureExportSide = 8000;
const maxRenderScale = 4;

export const pictureFormats: Record<PictureFormat, { extension: string; type: string }> = {
  png: { extension: "png", type: "image/png" },
  jpeg: { extension: "jpg", type: "image/jpeg" },
};

export const defaultPictureSettings: PictureExportSettings = {
  preset: "square",
  format: "png",
  scale: 2,
  fit: "content",
  background: "#ffffff",
  allPages: false,
  customW: 1600,
  customH: 900,
};

const prefKey = "pictureExport";

export function clampPictureSide(n: number): number {
  if (!Number.isFinite(n)) return minPictureSide;
  return Math.min(maxPictureExportSide, Math.max(minPictureSide, Math.round(n)));
}

function stored(): Partial<PictureExportSettings> {
  const value = getPref<unknown>(prefKey);
  return value && typeof value === "object" && !Array.isArray(value) ? (value as Partial<PictureExportSettings>) : {};
}

export function loadPictureExportSettings(): PictureExportSettings {
  const saved = stored();
  const settings: PictureExportSettings = { ...defaultPictureSettings, ...saved, allPages: false };
  if (!picturePresets.some((preset) => preset.id === settings.preset)) settings.preset = "square";
  if (![1, 2, 3].includes(settings.scale)) settings.scale = defaultPictureSettings.scale;
  if (settings.format !== "png" && settings.format !== "jpeg") settings.format = "png";
  if (settings.fit !== "content" && settings.fit !== "page") settings.fit = "content";
  if (typeof settings.background !== "string") settings.background = defaultPictureSettings.background;
  settings.customW = clampPictureSide(settings.customW);
  settings.customH = clampPictureSide(settings.customH);
  if (saved.preset === undefined) {
    // a document already made at a post's size is exported as it is
    const first = useDocumentStore.getState().pages[0];
    if (first) {
      const w = Math.round(first.width);
      const h = Math.round(first.height);
      if (picturePresets.some((preset) => preset.size?.w === w && preset.size?.h === h)) {
        settings.preset = "page";
        settings.scale = 1;
      }
    }
  }
  return settings;
}

export function savePictureExportPatch(patch: Partial<PictureExportSettings>): void {
  const next = { ...stored(), ...patch };
  delete next.allPages;
  if (patch.customW !== undefined) next.customW = clampPictureSide(patch.customW);
  if (patch.customH !== undefined) next.customH = clampPictureSide(patch.customH);
  setPrefs({ [prefKey]: next });
}

export function savePictureExportSettings(settings: PictureExportSettings): void {
  const { allPages: _notStored, ...rest } = settings;
  setPrefs({ [prefKey]: rest });
}

/**
 * The picture's size. The page's own size times the resolution is kept within the largest side
 * a picture may have, in the page's shape.
 */
export function pictureTargetSize(settings: PictureExportSettings, pageWidth: number, pageHeight: number): { w: number; h: number } {
  const fixed = picturePresets.find((preset) => preset.id === settings.preset)?.size;
  if (fixed) return { ...fixed };
  if (settings.preset === "custom") return { w: clampPictureSide(settings.customW), h: clampPictureSide(settings.customH) };
  const within = Math.min(settings.scale, maxPictureExportSide / Math.max(pageWidth, pageHeight));
  return { w: Math.round(pageWidth * within), h: Math.round(pageHeight * within) };
}

/**
 * Canvas pixels per page pixel: the smallest whole number that reaches the wanted size, at most 4
 * and never past the largest side. A page longer than that side is drawn below scale 1.
 */
export function pictureRenderScale(settings: PictureExportSettings, pageWidth: number, pageHeight: number): number {
  const target = pictureTargetSize(settings, pageWidth, pageHeight);
  let wanted = settings.preset === "page" ? settings.scale : Math.max(target.w / pageWidth, target.h / pageHeight);
  if (settings.preset !== "page" && settings.fit === "content") wanted *= 2;
  const cap = maxPictureExportSide / Math.max(pageWidth, pageHeight);
  return Math.min(maxRenderScale, Math.max(1, Math.ceil(wanted)), cap >= 1 ? Math.floor(cap) : cap);
}
