// File ▸ Export ▸ Export As SVG… and Export As GIF…: one file per page, written safely by the
// host on the desktop, downloaded in the browser.
import { downloadBlob } from "../browserFiles";
import { useDocumentStore } from "../documents/store";
import { composeErrorMessage, logError } from "../errors";
import { message, save } from "../host/dialog";
import { isDesktop, writeExportFile } from "../hostCalls";
import { attachCommand } from "../shell/registry";
import { showToast } from "../toast";
import { drawCreditMark } from "./creditMark";
import { exportFileNames } from "./exportFileNames";
import { canvasToGif } from "./gif/gifWriter";
import { FrameLayoutError } from "./pdf/layoutFrame";
import { isVectorExportable } from "./pdf/vectorExportable";
import { renderPages } from "./raster/pageRaster";
import { pictureToSvg } from "./svg/svgText";
import { pageToVectorSvg } from "./svg/vectorSvg";

export type PageFileKind = "svg" | "gif";

const displayName: Record<PageFileKind, string> = { svg: "SVG", gif: "GIF" };
const mimeType: Record<PageFileKind, string> = { svg: "image/svg+xml", gif: "image/gif" };
const filterName: Record<PageFileKind, string> = { svg: "SVG picture (scalable)", gif: "GIF picture" };
/** Canvas pixels per CSS pixel: 288 dpi for SVG pictures, 192 dpi for GIF. */
const renderScale: Record<PageFileKind, number> = { svg: 3, gif: 2 };

export interface PageFiles {
  files: Uint8Array[];
  vector: boolean;
}

async function vectorSvgFiles(): Promise<Uint8Array[] | null> {
  const { pages } = useDocumentStore.getState();
  if (!isDesktop() || !isVectorExportable(pages)) return null;
  const encoder = new TextEncoder();
  try {
    const files: Uint8Array[] = [];
    for (const page of pages) files.push(encoder.encode(await pageToVectorSvg(page)));
    return files;
  } catch (error) {
    // A frame the outlines cannot show: the pictures below show it as on screen.
    if (!(error instanceof FrameLayoutError)) throw error;
    await logError("export-svg", error);
    return null;
  }
}

export async function renderExportFiles(kind: PageFileKind): Promise<PageFiles> {
  if (kind === "svg") {
    const files = await vectorSvgFiles();
    if (files) return { files, vector: true };
  }
  const { pages } = useDocumentStore.getState();
  const canvases = await renderPages(renderScale[kind]);
  const encoder = new TextEncoder();
  const files: Uint8Array[] = [];
  for (const [i, canvas] of canvases.entries()) {
    const page = pages[i] ?? pages[0];
    drawCreditMark(canvas, page.width, page.height, !!page.pageNumber);
    files.push(kind === "gif" ? await canvasToGif(canvas) : encoder.encode(pictureToSvg(canvas, page.width, page.height)));
  }
  return { files, vector: false };
}

function exportedNote(kind: PageFileKind, vector: boolean): string {
  if (kind === "gif") return "";
  return vector
    ? " — scalable outlines"
    : " — as a picture of each page (this document uses formatting the outline writer can't draw)";
}

function fileName(path: string): string {
  return path.slice(path.lastIndexOf("/") + 1);
}

/** The body of both commands: true once every file is written or downloaded. */
export async function exportPagesAs(kind: PageFileKind): Promise<boolean> {
  const name = displayName[kind];
  const base = useDocumentStore.getState().fileName || "Untitled";
  try {
    if (!isDesktop()) {
      showToast(`Preparing ${name}…`);
      const { files } = await renderExportFiles(kind);
      const names = exportFileNames(base, kind, files.length);
      files.forEach((bytes, i) => downloadBlob(names[i], bytes as BlobPart, mimeType[kind]));
      return true;
    }
    const target = await save({
      title: `Export As ${name}`,
      defaultPath: `${base}.${kind}`,
      filters: [{ name: filterName[kind], extensions: [kind] }],
    });
    if (!target) return false;
    const count = useDocumentStore.getState().pages.length;
    showToast(`Exporting ${count === 1 ? "the page" : `${count} pages`} as ${name}…`);
    const { files, vector } = await renderExportFiles(kind);
    const paths = exportFileNames(target, kind, files.length);
    for (const [i, bytes] of files.entries()) await writeExportFile(paths[i], bytes);
    const what = paths.length === 1 ? paths[0] : `${paths.length} files (${fileName(paths[0])} …)`;
    showToast(`Exported ${what}${exportedNote(kind, vector)}.`);
    return true;
  } catch (error) {
    const text = await composeErrorMessage(`Couldn't export the ${name}.`, `export-${kind}`, error);
    if (isDesktop()) await message(text, { title: `Export As ${name}`, kind: "error" });
    else showToast(text, "error");
    return false;
  }
}

export function attachExportPagesCommands(): void {
  attachCommand("file.exportSvg", { run: () => void exportPagesAs("svg") });
  attachCommand("file.exportGif", { run: () => void exportPagesAs("gif") });
}
