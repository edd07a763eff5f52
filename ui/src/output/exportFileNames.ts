// Names of the files an export of several pages writes.

/** Base "Book.SVG", kind "svg": Book.svg for one page, Book-1.svg … Book-n.svg for n. */
export function exportFileNames(base: string, extension: string, count: number): string[] {
  const typed = `.${extension}`;
  const stem = base.toLowerCase().endsWith(typed.toLowerCase()) ? base.slice(0, -typed.length) : base;
  if (count === 1) return [`${stem}${typed}`];
  return Array.from({ length: count }, (_, i) => `${stem}-${i + 1}${typed}`);
}
