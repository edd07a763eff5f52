// Builders of poem and paragraph-style markup.
import { misraAttr, ornamentAttr, poemAttr, type PoemLayout, type PoemOrnamentId } from "./markup";

export const emptyLineHtml = "<div><br></div>";

export function escapeText(text: string): string {
  return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
}

export function misraRowHtml(text: string, end: boolean): string {
  const content = text === "" ? "<br>" : escapeText(text);
  return `<div ${misraAttr}="${end ? "end" : ""}">${content}</div>`;
}

/** Trimmed lines grouped into stanzas; a run of blank lines is one break. */
export function splitStanzas(lines: readonly string[]): string[][] {
  const stanzas: string[][] = [];
  let current: string[] = [];
  for (const raw of lines) {
    const line = raw.trim();
    if (line === "") {
      if (current.length) stanzas.push(current);
      current = [];
    } else {
      current.push(line);
    }
  }
  if (current.length) stanzas.push(current);
  return stanzas;
}

/** The rows of a poem: every stanza made even, the last row of each stanza but the last marked "end". */
export function poemRowsHtml(stanzas: readonly (readonly string[])[]): string {
  const kept = stanzas.filter((s) => s.length > 0).map((s) => (s.length % 2 ? [...s, ""] : [...s]));
  if (kept.length === 0) return misraRowHtml("", false) + misraRowHtml("", false);
  return kept
    .map((stanza, si) =>
      stanza.map((misra, i) => misraRowHtml(misra, si < kept.length - 1 && i === stanza.length - 1)).join(""),
    )
    .join("");
}

export function buildPoemHtml(
  stanzas: readonly (readonly string[])[],
  layout: PoemLayout = "stacked",
  ornament: PoemOrnamentId = "none",
): string {
  const orn = ornament === "none" ? "" : ` ${ornamentAttr}="${ornament}"`;
  return `<div ${poemAttr}="${layout}"${orn}>${poemRowsHtml(stanzas)}</div>`;
}

export type ParagraphStyle = "body" | "heading" | "subheading" | "caption";

const paragraphStyles: Record<ParagraphStyle, { size: string; weight: number; margin: string }> = {
  body: { size: "1em", weight: 400, margin: "0px" },
  heading: { size: "1.5em", weight: 700, margin: "12px" },
  subheading: { size: "1.2em", weight: 700, margin: "12px" },
  caption: { size: "0.8em", weight: 400, margin: "12px" },
};

export function styledBlockHtml(text: string, style: ParagraphStyle, align: string, extraStyle = ""): string {
  const s = paragraphStyles[style];
  const css =
    `font-size: ${s.size}; font-weight: ${s.weight}; line-height: inherit; ` +
    `margin-block: 0px ${s.margin}; text-align: ${align};${extraStyle}`;
  return `<div data-varqel-style="${style}" style="${css}">${escapeText(text)}</div>`;
}
