// The desktop test and the wrappers around host commands that do more than call them; each has
// its browser-edition answer.
import { hasHostBridge } from "./host/bridge";
import { host, type LayoutRequest } from "./host/commands";
import type { InpageImport, PrinterEntry } from "./host/commandTypes";
import { withGlyphRows } from "./host/glyphColumns";
import { layOutHoldingOutlines, type PartialTabledResult } from "./host/heldOutlines";
import type { HeldLayoutResult, LayoutResult, OutlineForm, TabledLayoutResult } from "./host/layoutAnswers";

export type { InpageImport, PrinterEntry } from "./host/commandTypes";

export type {
  LayoutGlyph,
  LayoutLine,
  LayoutResult,
  TabledLayoutGlyph,
  TabledLayoutResult,
  HeldLayoutGlyph,
  HeldLayoutResult,
  OutlineForm,
} from "./host/layoutAnswers";

export function isDesktop(): boolean {
  return hasHostBridge();
}

/** Throws, in the browser edition, an error naming the feature that needs the desktop program. */
export function requireDesktop(feature: string): void {
  if (!isDesktop()) throw new Error(`${feature} needs the Varqel desktop program.`);
}

export interface LayoutOptions {
  lineHeight?: number;
  pad?: number;
  top?: number;
  /** Where lines begin (character offsets of the text); absent, the host breaks lines to fit. */
  lineBreaks?: readonly number[];
}

export type TextAlign = "right" | "left" | "center" | "justify";

export function layoutText(
  text: string,
  fontBytes: Uint8Array,
  fontSize: number,
  frameWidth: number,
  align?: TextAlign,
  options?: LayoutOptions,
): Promise<LayoutResult>;
export function layoutText(
  text: string,
  fontBytes: Uint8Array,
  fontSize: number,
  frameWidth: number,
  align: TextAlign,
  options: LayoutOptions,
  outlines: OutlineForm,
): Promise<TabledLayoutResult>;
export function layoutText(
  text: string,
  fontBytes: Uint8Array,
  fontSize: number,
  frameWidth: number,
  align: TextAlign,
  options: LayoutOptions,
  /** None on the glyphs: the host keeps them and the answer names them. */
  outlines: "held",
): Promise<HeldLayoutResult>;
export async function layoutText(
  text: string,
  fontBytes: Uint8Array,
  fontSize: number,
  frameWidth: number,
  align: TextAlign = "right",
  options: LayoutOptions = {},
  outlines?: OutlineForm | "held",
): Promise<LayoutResult | TabledLayoutResult | HeldLayoutResult> {
  requireDesktop("Print-grade rendering");
  // The bytes go as raw binary; a font the host already holds goes by its content key.
  // Glyphs cross as columns, half the text of a long answer, and become objects again here.
  const request: LayoutRequest = { text, fontBytes, fontSize, frameWidth, align, glyphs: "columns" };
  // Absent options stay out of the request so the host applies none.
  for (const key of ["lineHeight", "pad", "top"] as const) {
    if (options[key] !== undefined) request[key] = options[key];
  }
  if (options.lineBreaks !== undefined) request.lineBreaks = options.lineBreaks;
  if (outlines) request.outlines = outlines;
  if (outlines === "table") {
    // Outlines the page received before for this font and size do not cross again.
    return layOutHoldingOutlines(fontBytes, fontSize, async (sentBytes, knownOutlines) => {
      const call: LayoutRequest = { ...request, fontBytes: sentBytes };
      if (knownOutlines) call.knownOutlines = knownOutlines;
      return withGlyphRows((await host.layout_text(call)) as PartialTabledResult);
    });
  }
  return withGlyphRows((await host.layout_text(request)) as LayoutResult | HeldLayoutResult);
}

// The benchmark of layouts through the bridge calls the wrapper as the editor does.
if (hasHostBridge()) (window as unknown as { __varqelLayoutText?: typeof layoutText }).__varqelLayoutText = layoutText;

export async function listPrinters(): Promise<PrinterEntry[]> {
  if (!isDesktop()) return [];
  return host.list_printers();
}

export interface PrintRequest {
  filePath: string;
  printer?: string | null;
  copies: number;
  range?: string;
  grayscale: boolean;
}

/** Answers the spooler's output text. */
export async function printFile(request: PrintRequest): Promise<string> {
  requireDesktop("Printing");
  return host.print_file({ ...request });
}

/** Writes a picture file (.svg, .gif, .png, .jpg); the host saves it safely. */
export async function writeExportFile(path: string, data: Uint8Array): Promise<void> {
  requireDesktop("Saving pictures");
  await host.write_export_file({ path, data });
}

export async function importInpageFile(path: string): Promise<InpageImport> {
  requireDesktop("InPage import");
  return host.import_inpage({ path });
}
