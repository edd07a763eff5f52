// The text pieces every SVG file of the program is made of.

/** Rounded to 3 decimals, shortest form: 2, 2.5, 0.125. */
export function svgNumber(value: number): string {
  const rounded = Math.round(value * 1000) / 1000;
  return String(Object.is(rounded, -0) ? 0 : rounded);
}

/** For attribute values and text: apostrophes are left, attributes are double-quoted. */
export function xmlEscape(text: string): string {
  return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
}

/** The declaration, the root element of a w × h page and its white background, a line each. */
export function svgHeader(width: number, height: number): string {
  const w = svgNumber(width);
  const h = svgNumber(height);
  return (
    '<?xml version="1.0" encoding="UTF-8"?>\n' +
    `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="${w}" height="${h}" viewBox="0 0 ${w} ${h}">\n` +
    '<rect width="100%" height="100%" fill="#ffffff"/>\n'
  );
}

export const svgFooter = "</svg>\n";

/** A picture of the rendered page inside an SVG of the page's size. */
export function pictureToSvg(canvas: HTMLCanvasElement, width: number, height: number): string {
  const href = xmlEscape(canvas.toDataURL("image/png"));
  return (
    svgHeader(width, height) +
    `<image width="${svgNumber(width)}" height="${svgNumber(height)}" href="${href}" xlink:href="${href}"/>\n` +
    svgFooter
  );
}
