// Every document read from a file, a recovery snapshot or browser storage passes through
// here: each field is repaired on its own, so one bad value never costs the rest.
import { resolveLanguageCode } from "../languages";
import {
  clampNumber,
  createFrame,
  defaultBorderColor,
  defaultFill,
  defaultLineHeight,
  defaultPageHeight,
  defaultPageWidth,
  defaultTextColor,
  isRecord,
  nextId,
  normalizeColor,
  pictureDataUrlPattern,
  shapeKinds,
  type Frame,
  type FrameAlign,
  type Page,
} from "./model";
import { sanitizeFrameHtml } from "./sanitize";

const alignments: readonly string[] = ["right", "center", "left", "justify"];

/** The range each number of a frame is kept in, on loading and wherever a value is entered. */
export const frameNumberRanges = {
  x: [-20000, 20000],
  y: [-20000, 20000],
  width: [1, 20000],
  height: [1, 20000],
  rotation: [-360, 360],
  fontSize: [1, 1000],
  lineHeight: [0.5, 10],
  letterSpacing: [-100, 1000],
  borderWidth: [0, 200],
} as const;

export type FrameNumberField = keyof typeof frameNumberRanges;

/** A frame's number kept in its range; anything but a finite number gives the fallback. */
export function boundFrameNumber(field: FrameNumberField, value: unknown, fallback: number): number {
  const [min, max] = frameNumberRanges[field];
  return clampNumber(value, fallback, min, max);
}
const longestId = 99;
const longestFontKey = 199;

function repairId(value: unknown, kind: "page" | "frame", usedIds: Set<string>): string {
  const id =
    typeof value === "string" && value.length >= 1 && value.length <= longestId && !usedIds.has(value)
      ? value
      : nextId(kind);
  usedIds.add(id);
  return id;
}

function normalizeFrame(raw: Record<string, unknown>, defaults: Frame, usedIds: Set<string>): Frame {
  const kind = raw.kind === "image" || raw.kind === "shape" ? raw.kind : "text";
  const frame: Record<string, unknown> = {
    ...defaults,
    ...raw,
    id: repairId(raw.id, "frame", usedIds),
    kind,
    x: boundFrameNumber("x", raw.x, 100),
    y: boundFrameNumber("y", raw.y, 100),
    width: boundFrameNumber("width", raw.width, 500),
    height: boundFrameNumber("height", raw.height, 240),
    text: typeof raw.text === "string" ? raw.text : "",
    fontSize: boundFrameNumber("fontSize", raw.fontSize, defaults.fontSize),
    lineHeight: boundFrameNumber("lineHeight", raw.lineHeight, defaultLineHeight),
    letterSpacing: boundFrameNumber("letterSpacing", raw.letterSpacing, 0),
    borderWidth: boundFrameNumber("borderWidth", raw.borderWidth, 0),
    fontKey: typeof raw.fontKey === "string" && raw.fontKey.length <= longestFontKey ? raw.fontKey : defaults.fontKey,
    color: normalizeColor(raw.color, defaultTextColor),
    fill: normalizeColor(raw.fill, defaultFill),
    borderColor: normalizeColor(raw.borderColor, defaultBorderColor),
    align: typeof raw.align === "string" && alignments.includes(raw.align) ? (raw.align as FrameAlign) : defaults.align,
    bold: raw.bold === true,
    italic: raw.italic === true,
    underline: raw.underline === true,
    lang: resolveLanguageCode(typeof raw.lang === "string" ? raw.lang : undefined),
    dir: raw.dir === "ltr" || raw.dir === "rtl" ? raw.dir : raw.lang === "en" ? "ltr" : "rtl",
  };
  if (raw.rotation !== undefined) frame.rotation = boundFrameNumber("rotation", raw.rotation, 0);
  if (kind === "image" && typeof raw.src === "string" && pictureDataUrlPattern.test(raw.src)) frame.src = raw.src;
  else delete frame.src;
  if (raw.fit !== "contain" && raw.fit !== "cover") delete frame.fit;
  if (kind === "shape" && !shapeKinds.includes(raw.shape as (typeof shapeKinds)[number])) frame.shape = "rect";
  if (typeof raw.html === "string") frame.html = sanitizeFrameHtml(raw.html);
  else delete frame.html;
  return frame as unknown as Frame;
}

/** Repairs one raw page of a document being loaded; usedIds is shared by all its pages. */
export function normalizePage(raw: unknown, usedIds: Set<string>): Page {
  const page = isRecord(raw) ? raw : {};
  const defaults = createFrame();
  const normalized: Record<string, unknown> = {
    ...page,
    id: repairId(page.id, "page", usedIds),
    width: clampNumber(page.width, defaultPageWidth, 50, 20000),
    height: clampNumber(page.height, defaultPageHeight, 50, 20000),
  };
  if (page.margin !== undefined) normalized.margin = clampNumber(page.margin, 0, 0, 2000);
  const rawFrames = Array.isArray(page.frames) ? page.frames.filter(isRecord) : [];
  normalized.frames = rawFrames.map((frame) => normalizeFrame(frame, defaults, usedIds));
  return normalized as unknown as Page;
}
