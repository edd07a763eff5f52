// The document as the user edits it and as a .vqm file holds it: pages of frames, their
// defaults, the shared id counter and the constructors every other part uses.
import { findFont } from "../fonts/catalogue";
import { getLanguage, type TextDirection } from "../languages";
import { getPref } from "../prefs";
import { escapeHtml } from "./sanitize";

/** Rich text of a text frame: an HTML fragment limited to the sanitiser's allow-list. */
export type FrameMarkup = string;

export type FrameKind = "text" | "image" | "shape";
export type FrameAlign = "right" | "center" | "left" | "justify";
export type PictureFit = "cover" | "contain";
export type PageNumberStyle = "persian" | "arabic-indic" | "decimal";

export const shapeKinds = [
  "rect", "rounded", "ellipse", "dot", "triangle", "diamond", "pentagon", "hexagon",
  "line", "line-horizontal", "line-vertical", "arrow", "arrow-left", "arrow-double",
  "chevron", "cross", "callout", "callout-oval", "star", "star-eight", "crescent",
  "heart", "heart-sketch", "heart-arrow", "heart-broken",
] as const;
export type ShapeKind = (typeof shapeKinds)[number];

export interface PageNumber {
  value: number;
  style: PageNumberStyle;
}

export interface Frame {
  id: string;
  x: number;
  y: number;
  width: number;
  height: number;
  text: string;
  fontSize: number;
  fontKey: string;
  lang: string;
  dir: TextDirection;
  bold: boolean;
  italic: boolean;
  underline: boolean;
  align: FrameAlign;
  color: string;
  lineHeight: number;
  letterSpacing: number;
  fill: string;
  borderWidth: number;
  borderColor: string;
  isPageFrame: boolean;
  kind: FrameKind;
  rotation?: number;
  html?: FrameMarkup;
  shape?: ShapeKind;
  src?: string;
  fit?: PictureFit;
  linkedTo?: string;
}

export interface Page {
  id: string;
  width: number;
  height: number;
  margin?: number;
  pageNumber?: PageNumber;
  frames: Frame[];
}

export interface DocumentFile {
  version: 1;
  pages: Page[];
}

export interface Rectangle {
  x: number;
  y: number;
  width: number;
  height: number;
}

export const defaultPageWidth = 794;
export const defaultPageHeight = 1123;
export const defaultMargin = 40;
export const defaultFontSize = 32;
export const defaultTextColor = "#1a1714";
export const defaultFill = "transparent";
export const defaultBorderColor = "#e3dccf";
export const defaultLineHeight = 1.7;
export const minimumFrameSide = 24;

export const colorPattern =
  /^(#[0-9a-f]{3,8}|[a-z]{3,30}|(rgb|rgba|hsl|hsla)\([0-9\s.,%/+-]{1,60}\))$/i;
export const pictureDataUrlPattern = /^data:image\/(png|jpg|jpeg|gif|webp|bmp|svg\+xml);base64,[a-z0-9+/=\s]+$/i;

// One counter for page and frame ids for the whole program.
let idCounter = 1;

export function nextId(kind: "page" | "frame"): string {
  return `${kind}-${idCounter++}`;
}

function idNumber(id: unknown): number | null {
  if (typeof id !== "string") return null;
  const match = /-(\d+)$/.exec(id);
  if (!match) return null;
  const value = Number(match[1]);
  // A number past the safe range could never be reached by counting, and counting from it
  // would stop giving distinct ids.
  return Number.isSafeInteger(value + 1) ? value : null;
}

/** Raises the id counter past every numbered id of the raw pages about to be loaded. */
export function raiseIdCounter(rawPages: readonly unknown[]): void {
  let highest = 0;
  for (const page of rawPages) {
    if (!isRecord(page)) continue;
    highest = Math.max(highest, idNumber(page.id) ?? 0);
    if (!Array.isArray(page.frames)) continue;
    for (const frame of page.frames) {
      if (isRecord(frame)) highest = Math.max(highest, idNumber(frame.id) ?? 0);
    }
  }
  idCounter = Math.max(idCounter, highest + 1);
}

export function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

export interface FrameDefaults {
  lang: string;
  dir: TextDirection;
  fontKey: string;
  fontSize: number;
  align: "right" | "left";
}

function preferredFontKey(fallback: string): string {
  const key = getPref("fontKey");
  if (typeof key !== "string" || key === "") return fallback;
  return key.startsWith("user:") || findFont(key)?.key === key ? key : fallback;
}

function preferredFontSize(): number {
  const raw = getPref("fontSize");
  const size = typeof raw === "number" || typeof raw === "string" ? Number(raw) : NaN;
  return Number.isFinite(size) && size >= 1 && size <= 400 ? size : defaultFontSize;
}

export function newFrameDefaults(): FrameDefaults {
  const preferredLang = getPref("lang");
  const language = getLanguage(typeof preferredLang === "string" ? preferredLang : undefined);
  return {
    lang: language.code,
    dir: language.dir,
    fontKey: preferredFontKey(language.defaultFontKey),
    fontSize: preferredFontSize(),
    align: language.dir === "rtl" ? "right" : "left",
  };
}

export function createFrame(options: { fillPage?: boolean } = {}): Frame {
  const defaults = newFrameDefaults();
  const fillPage = options.fillPage === true;
  return {
    id: nextId("frame"),
    x: fillPage ? defaultMargin : 100,
    y: fillPage ? defaultMargin : 100,
    width: fillPage ? defaultPageWidth - 2 * defaultMargin : 500,
    height: fillPage ? defaultPageHeight - 2 * defaultMargin : 240,
    text: "",
    fontSize: defaults.fontSize,
    fontKey: defaults.fontKey,
    lang: defaults.lang,
    dir: defaults.dir,
    bold: false,
    italic: false,
    underline: false,
    align: defaults.align,
    color: defaultTextColor,
    lineHeight: defaultLineHeight,
    letterSpacing: 0,
    fill: defaultFill,
    borderWidth: 0,
    borderColor: defaultBorderColor,
    isPageFrame: fillPage,
    kind: "text",
  };
}

export function createFrameOfKind(kind: FrameKind, rectangle: Rectangle, patch: Partial<Frame> = {}): Frame {
  const frame: Frame = {
    ...createFrame(),
    kind,
    x: rectangle.x,
    y: rectangle.y,
    width: Math.max(minimumFrameSide, rectangle.width),
    height: Math.max(minimumFrameSide, rectangle.height),
    isPageFrame: false,
    text: "",
  };
  if (kind === "image") Object.assign(frame, { fit: "cover", borderWidth: 0 });
  if (kind === "shape") Object.assign(frame, { shape: "rect", fill: "#9a6b3f", borderWidth: 0 });
  return { ...frame, ...patch };
}

export function createPage(): Page {
  const id = nextId("page");
  return { id, width: defaultPageWidth, height: defaultPageHeight, frames: [createFrame({ fillPage: true })] };
}

export function mainFrame(page: Page): Frame | undefined {
  return page.frames.find((frame) => frame.isPageFrame);
}

/** A page to follow the given one, with its size, margin, next number and main-frame style. */
export function makeNextPage(page: Page): Page {
  const next = createPage();
  next.width = page.width;
  next.height = page.height;
  if (page.margin !== undefined) next.margin = page.margin;
  if (page.pageNumber) next.pageNumber = { ...page.pageNumber, value: page.pageNumber.value + 1 };
  const source = mainFrame(page);
  if (source) {
    const {
      x, y, width, height, fontKey, fontSize, lang, dir, align, color, lineHeight, letterSpacing, bold, italic, underline,
    } = source;
    next.frames[0] = {
      ...next.frames[0],
      x, y, width, height, fontKey, fontSize, lang, dir, align, color, lineHeight, letterSpacing, bold, italic, underline,
      text: "",
      html: "",
    };
  }
  return next;
}

export function textToHtml(text: string): FrameMarkup {
  return text
    .split("\n")
    .map((line) => (line === "" ? "<div><br></div>" : `<div>${escapeHtml(line)}</div>`))
    .join("");
}

export function clampNumber(value: unknown, fallback: number, min: number, max: number): number {
  if (typeof value !== "number" || !Number.isFinite(value)) return fallback;
  return Math.min(max, Math.max(min, value));
}

export function normalizeColor(value: unknown, fallback: string): string {
  if (typeof value !== "string") return fallback;
  const trimmed = value.trim();
  return colorPattern.test(trimmed) ? trimmed : fallback;
}

export function isTextFrame(frame: Frame): boolean {
  return (frame.kind ?? "text") === "text";
}

/** The saved file's text: indented for Save and Save As, compact for autosave and recovery. */
export function documentText(file: DocumentFile, layout: "indented" | "compact" = "indented"): string {
  return layout === "indented" ? JSON.stringify(file, null, 2) : JSON.stringify(file);
}
