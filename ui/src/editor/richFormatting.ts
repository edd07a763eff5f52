// Whether a frame's markup holds formatting its plain fields (font, size, alignment …) cannot express.

const richPatterns: readonly RegExp[] = [
  /text-align/i,
  /\sdir=/i,
  /data-varqel-(table|style|poem|fx)/i,
  /text-shadow|text-stroke|box-reflect/i,
  /<(ol|ul|li|h[1-6])[\s>/]/i,
  /margin-inline|margin-block/i,
  /text-indent/i,
  /list-style/i,
  /(^|[;\s"'])(background-)?color\s*:/i,
  /<font\b[^>]*\scolor\s*=/i,
];

export function hasRichFormatting(html: string | null | undefined): boolean {
  return !!html && richPatterns.some((pattern) => pattern.test(html));
}
