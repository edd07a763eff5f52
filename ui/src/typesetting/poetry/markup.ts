// How a poem lives in a frame's markup: a poem block of misra rows, two rows to a sher.

export const poemAttr = "data-varqel-poem";
export const misraAttr = "data-varqel-misra";
export const ornamentAttr = "data-varqel-poem-orn";
export const poemSplitAttr = "data-varqel-poem-split";

export type PoemLayout = "stacked" | "side" | "band";
export type PoemOrnamentId = "none" | "star" | "flower" | "diamond";

export interface PoemOrnament {
  id: PoemOrnamentId;
  glyph: string;
  label: string;
}

export const poemOrnaments: readonly PoemOrnament[] = [
  { id: "none", glyph: "", label: "None" },
  { id: "star", glyph: "۞", label: "۞ Rub el Hizb" },
  { id: "flower", glyph: "✿", label: "✿ Flower" },
  { id: "diamond", glyph: "❖", label: "❖ Diamond" },
];

export function poemOrnamentHint(ornament: PoemOrnament): string {
  return ornament.id === "none" ? "No sign between shers" : `Put ${ornament.glyph} between shers`;
}

export function isElement(node: Node | null | undefined): node is Element {
  return !!node && node.nodeType === 1;
}

// Plain booleans, not type guards: the attribute says nothing about the element's type.
export function isPoemBlock(node: Node | null | undefined): boolean {
  return isElement(node) && node.hasAttribute(poemAttr);
}

export function isMisraRow(node: Node | null | undefined): boolean {
  return isElement(node) && node.hasAttribute(misraAttr);
}

export function getMisraRows(poem: Element): HTMLElement[] {
  return Array.from(poem.children).filter(isMisraRow) as HTMLElement[];
}

function startElement(node: Node): Element | null {
  return isElement(node) ? node : node.parentElement;
}

export function findMisra(editor: Element, node: Node | null): HTMLElement | null {
  if (!node) return null;
  for (let el = startElement(node); el && editor.contains(el); el = el.parentElement) {
    if (el === editor) return null;
    if (isMisraRow(el) && isPoemBlock(el.parentElement)) return el as HTMLElement;
  }
  return null;
}

export function findPoemBlock(editor: Element, node: Node | null): HTMLElement | null {
  if (!node) return null;
  for (let el = startElement(node); el && editor.contains(el); el = el.parentElement) {
    if (el === editor) return null;
    if (isPoemBlock(el)) return el as HTMLElement;
  }
  return null;
}

export function getPoemLayout(poem: Element): PoemLayout {
  const value = poem.getAttribute(poemAttr);
  return value === "side" || value === "band" ? value : "stacked";
}

export function getPoemOrnament(poem: Element): PoemOrnamentId {
  const value = poem.getAttribute(ornamentAttr);
  return poemOrnaments.some((o) => o.id === value && o.id !== "none") ? (value as PoemOrnamentId) : "none";
}

/** The width the user fixed, in px; none for an automatic width or one set by page flow. */
export function getPoemWidth(poem: HTMLElement): number | null {
  if (poem.hasAttribute(poemSplitAttr)) return null;
  const width = parseFloat(poem.style.width);
  return Number.isFinite(width) ? width : null;
}

/** The second misra of the row's sher, or the row itself when it stands alone at the end. */
export function secondMisraOf(row: HTMLElement): HTMLElement {
  const poem = row.parentElement;
  if (!poem) return row;
  const rows = getMisraRows(poem);
  const index = rows.indexOf(row);
  if (index < 0) return row;
  const second = index - (index % 2) + 1;
  return rows[second] ?? rows[index];
}

export function isStanzaEnd(row: HTMLElement): boolean {
  return secondMisraOf(row).getAttribute(misraAttr) === "end";
}

export function hasVisibleText(node: Node): boolean {
  return /\S/.test(node.textContent ?? "");
}
