// One off-screen copy of a main frame's editor, laid out with the frame's own size and text style.
import type { Frame } from "../../documents/model";
import { frameLangAttr, frameTextStyle } from "../../pages/frameStyle";

const unitless = new Set(["fontWeight", "lineHeight", "opacity", "zIndex"]);

function cssText(style: Record<string, unknown>): string {
  return Object.entries(style)
    .filter(([, v]) => v !== undefined && v !== null && v !== "")
    .map(([key, value]) => {
      const name = key.replace(/[A-Z]/g, (c) => "-" + c.toLowerCase());
      const text = typeof value === "number" && !unitless.has(key) ? `${value}px` : String(value);
      return `${name}: ${text};`;
    })
    .join(" ");
}

export interface MeasureHost {
  root: HTMLElement;
  frameElement: HTMLElement;
  editor: HTMLElement;
}

let host: MeasureHost | null = null;

export function measureHost(): MeasureHost {
  if (host && host.root.isConnected) return host;
  const root = document.createElement("div");
  root.style.cssText = "position: fixed; left: -100000px; top: 0; opacity: 0; pointer-events: none; contain: layout style;";
  root.setAttribute("aria-hidden", "true");
  const measure = document.createElement("div");
  measure.className = "page-flow-measure";
  measure.style.position = "relative";
  const frameElement = document.createElement("div");
  frameElement.className = "text-frame text-frame--page";
  const editor = document.createElement("div");
  editor.className = "text-frame-edit";
  frameElement.append(editor);
  measure.append(frameElement);
  root.append(measure);
  document.body.append(root);
  host = { root, frameElement, editor };
  return host;
}

/** What the copy of a frame's editor is laid out with, besides its markup. */
export interface CopyStyle {
  measureWidth: string;
  measureHeight: string;
  frameCss: string;
  editorCss: string;
  dir: Frame["dir"];
  lang: string;
}

export function copyStyle(frame: Frame): CopyStyle {
  return {
    measureWidth: `${frame.x + frame.width + 50}px`,
    measureHeight: `${frame.y + frame.height + 50}px`,
    frameCss: `left: 0px; top: 0px; width: ${frame.width}px; height: ${frame.height}px;`,
    editorCss: cssText(frameTextStyle(frame) as Record<string, unknown>),
    dir: frame.dir,
    lang: frameLangAttr(frame),
  };
}

export function prepareMeasureHost(frame: Frame, style: CopyStyle = copyStyle(frame)): MeasureHost {
  const h = measureHost();
  const measure = h.frameElement.parentElement!;
  measure.style.width = style.measureWidth;
  measure.style.height = style.measureHeight;
  h.frameElement.style.cssText = style.frameCss;
  h.editor.style.cssText = style.editorCss;
  h.editor.dir = style.dir;
  h.editor.lang = style.lang;
  return h;
}

export function removeMeasureHost(): void {
  host?.root.remove();
  host = null;
}
