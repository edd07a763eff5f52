// Reversing text that was typed or pasted back to front.

/** Grapheme clusters (a letter with its marks stays one piece); code points where the platform has no segmenter. */
export function splitGraphemes(text: string): string[] {
  if (typeof Intl !== "undefined" && "Segmenter" in Intl) {
    const segmenter = new Intl.Segmenter("ur", { granularity: "grapheme" });
    return Array.from(segmenter.segment(text), (piece) => piece.segment);
  }
  return Array.from(text);
}

export function reverseCharacters(text: string): string {
  return splitGraphemes(text).reverse().join("");
}

/** Each line's words in the opposite order; a line's leading and trailing spaces stay where they were. */
export function reverseWords(text: string): string {
  return text
    .split("\n")
    .map((line) => {
      const pieces = line.match(/\s+|\S+/g) ?? [];
      const isSpace = (piece: string | undefined) => piece !== undefined && /^\s/.test(piece);
      const leading = isSpace(pieces[0]) ? pieces.shift()! : "";
      const trailing = pieces.length > 1 && isSpace(pieces[pieces.length - 1]) ? pieces.pop()! : "";
      return leading + pieces.reverse().join("") + trailing;
    })
    .join("\n");
}
