// A page as true vector SVG: frame boxes, pictures and shapes as SVG elements, the text as the
// glyph outlines the host's layout gives, the same layout call as the vector PDF.
import type { Frame, Page } from "../../documents/model";
import { creditMarkSvgGroup } from "../creditMark";
import { layoutFrame } from "../pdf/layoutFrame";
import { pictureAsPng, PictureDrawError } from "../pdf/drawPicture";
import { shapePaint } from "../../shapes/paint";
import { shapePath } from "../../shapes/path";
import { svgFooter, svgHeader, svgNumber, xmlEscape } from "./svgText";

function frameBox(frame: Frame): string {
  const filled = !!frame.fill && frame.fill !== "transparent";
  const stroked = frame.borderWidth > 0;
  if (!filled && !stroked) return "";
  const stroke = stroked
    ? ` stroke="${xmlEscape(frame.borderColor)}" stroke-width="${svgNumber(frame.borderWidth)}"`
    : "";
  return (
    `<rect x="${svgNumber(frame.x)}" y="${svgNumber(frame.y)}" width="${svgNumber(frame.width)}" ` +
    `height="${svgNumber(frame.height)}" fill="${filled ? xmlEscape(frame.fill) : "none"}"${stroke}/>\n`
  );
}

function shape(frame: Frame): string {
  const kind = frame.shape ?? "rect";
  const paint = shapePaint(kind, frame.fill, frame.borderWidth, frame.borderColor);
  const stroke =
    paint.strokeWidth > 0
      ? ` stroke="${xmlEscape(paint.stroke)}" stroke-width="${svgNumber(paint.strokeWidth)}" stroke-linecap="round" stroke-linejoin="round"`
      : "";
  const d = shapePath(kind, frame.width, frame.height, paint.strokeWidth);
  return `<path transform="translate(${svgNumber(frame.x)} ${svgNumber(frame.y)})" d="${xmlEscape(d)}" fill="${xmlEscape(paint.fill)}"${stroke}/>\n`;
}

async function textOutlines(frame: Frame): Promise<string> {
  const layout = await layoutFrame(frame);
  const paths = (layout?.lines ?? []).flatMap((line) => line.glyphs.filter((glyph) => glyph.path));
  if (!paths.length) return "";
  return (
    `<g transform="translate(${svgNumber(frame.x)} ${svgNumber(frame.y)})" fill="${xmlEscape(frame.color)}" fill-rule="nonzero">\n` +
    paths.map((glyph) => `<path d="${xmlEscape(glyph.path)}"/>\n`).join("") +
    "</g>\n"
  );
}

/** Readers need show only PNG, JPEG and SVG pictures: any other kind goes in as PNG. */
async function portablePicture(frame: Frame): Promise<string> {
  const src = frame.src!;
  if (/^data:image\/(png|jpe?g|svg\+xml)[;,]/i.test(src)) return src;
  try {
    return await pictureAsPng(src, frame.width, frame.height);
  } catch (error) {
    throw new PictureDrawError(frame, error instanceof Error ? error.message : String(error));
  }
}

async function picture(frame: Frame): Promise<string> {
  if (!/^data:image\//i.test(frame.src ?? "")) return "";
  const href = xmlEscape(await portablePicture(frame));
  const aspect = frame.fit === "contain" ? "xMidYMid meet" : "xMidYMid slice";
  return (
    `<svg x="${svgNumber(frame.x)}" y="${svgNumber(frame.y)}" width="${svgNumber(frame.width)}" height="${svgNumber(frame.height)}">\n` +
    `<image width="100%" height="100%" preserveAspectRatio="${aspect}" href="${href}" xlink:href="${href}"/>\n` +
    "</svg>\n"
  );
}

/**
 * Rejects when a frame's text cannot be laid out or its picture decoded:
 * the file would lack it.
 */
export async function pageToVectorSvg(page: Page): Promise<string> {
  let svg = svgHeader(page.width, page.height);
  for (const frame of page.frames) {
    if (frame.kind === "image") svg += await picture(frame);
    else if (frame.kind === "shape") svg += shape(frame);
    else svg += frameBox(frame) + (await textOutlines(frame));
  }
  return svg + creditMarkSvgGroup(page.width, page.height, !!page.pageNumber) + svgFooter;
}
