// The frame of every SVG file the program writes: declaration, root element with the page's size
// and a white page, then the content.

/** At most three decimals, in the shortest form. */
export function svgNumber(value: number): string {
  return String(Math.round(value * 1000) / 1000);
}

/** For attribute values; apostrophes stay, as every attribute is written in double quotes. */
export function xmlEscape(text: string): string {
  return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
}

export function svgFile(width: number, height: number, content: string): string {
  const w = svgNumber(width);
  const h = svgNumber(height);
  return (
    '<?xml version="1.0" encoding="UTF-8"?>\n' +
    `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="${w}" height="${h}" viewBox="0 0 ${w} ${h}">\n` +
    '<rect width="100%" height="100%" fill="#ffffff"/>\n' +
    content +
    "</svg>\n"
  );
}

/** A page picture wrapped as SVG: one PNG image over the white page. */
export function pictureToSvg(canvas: HTMLCanvasElement, width: number, height: number): string {
  const png = xmlEscape(canvas.toDataURL("image/png"));
  return svgFile(width, height, `<image width="${svgNumber(width)}" height="${svgNumber(height)}" href="${png}" xlink:href="${png}"/>\n`);
}
