// Frame markup comes from files, the clipboard, importers and automation tools, so it is
// cut down to a fixed allow-list before it is ever stored or shown. Markup is parsed only
// in an inert document (no scripts run, no pictures load there); only the cleaned
// fragment is ever written into the live page.

const HTML_NAMESPACE = "http://www.w3.org/1999/xhtml";

const REMOVED_WITH_CONTENT = ["script", "style", "meta", "link", "head", "title", "template", "iframe", "object"];

const UNWRAPPED_ELEMENTS = new Set(["FONT", "TT", "CODE", "KBD", "SAMP", "VAR", "PRE", "SMALL", "BIG"]);

const ALLOWED_ELEMENTS = new Set([
  "DIV", "P", "BR", "SPAN", "STRONG", "EM", "B", "I", "U", "S", "STRIKE", "SUP", "SUB",
  "OL", "UL", "LI", "TABLE", "THEAD", "TBODY", "TFOOT", "TR", "TH", "TD", "CAPTION",
  "COLGROUP", "COL", "H1", "H2", "H3", "H4", "H5", "H6", "BLOCKQUOTE",
]);

const ALLOWED_ATTRIBUTES = new Set([
  "style", "dir", "colspan", "rowspan", "start",
  "data-varqel-style", "data-varqel-table", "data-flow-cont", "data-varqel-poem",
  "data-varqel-misra", "data-varqel-poem-orn", "data-varqel-poem-split", "data-varqel-fx",
]);

const ALLOWED_STYLE_PROPERTIES = new Set([
  "color", "background-color", "font-size", "font-weight", "font-style", "text-decoration",
  "text-decoration-line", "text-align", "text-align-last", "line-height", "margin-left",
  "margin-right", "margin-top", "margin-bottom", "padding", "padding-left", "padding-right",
  "border", "border-width", "border-color", "border-style", "border-collapse", "width", "height",
  "vertical-align", "border-image-source", "border-image-slice", "border-image-width",
  "border-image-outset", "border-image-repeat", "padding-top", "padding-bottom", "table-layout",
  "list-style-type", "list-style-position", "text-indent", "margin-inline-start",
  "margin-inline-end", "margin-block", "margin-block-start", "margin-block-end",
  "padding-inline-start", "padding-inline-end", "-webkit-text-stroke-width",
  "-webkit-text-stroke-color", "-webkit-text-fill-color", "paint-order", "text-shadow",
  "-webkit-box-reflect", "display",
]);

const PER_SIDE_BORDER_PROPERTY = /^border-(top|right|bottom|left)(-(width|style|color))?$/;

// The frame's own fields govern these; only styled paragraphs may scale size and spacing.
const DENIED_TEXT_PROPERTIES = new Set([
  "font-family", "font-size", "font", "line-height", "letter-spacing", "word-spacing",
  "background", "caret-color", "white-space", "white-space-collapse", "text-wrap", "direction",
]);
const STYLED_PARAGRAPH_PROPERTIES = new Set(["font-size", "line-height"]);
const STYLED_PARAGRAPH_ELEMENTS = new Set(["DIV", "P", "LI", "H1", "H2", "H3", "H4", "H5", "H6"]);
const PARAGRAPH_STYLES = new Set(["body", "heading", "subheading", "caption"]);

// Values that could fetch, run or import anything. image-set() and src() take a bare
// string as an address, and not every engine rewrites that string as url().
const DANGEROUS_STYLE_VALUE = /url\s*\(|var\s*\(|expression|@import|image-set\s*\(|\bsrc\s*\(/i;

export function escapeHtml(text: string): string {
  return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
}

// One inert document serves every call: making a document per call costs more than the
// cleaning itself when a whole book is loaded.
let inert: Document | null = null;

function inertDocument(): Document | null {
  if (typeof document === "undefined" || !document.implementation) return null;
  inert ??= document.implementation.createHTMLDocument("");
  return inert;
}

function removeElementsWithContent(root: ParentNode): void {
  for (const element of Array.from(root.querySelectorAll(REMOVED_WITH_CONTENT.join(",")))) element.remove();
}

function unwrap(element: Element): void {
  element.replaceWith(...Array.from(element.childNodes));
}

function removeComments(root: Node, doc: Document): void {
  const walker = doc.createTreeWalker(root, NodeFilter.SHOW_COMMENT);
  const comments: Node[] = [];
  while (walker.nextNode()) comments.push(walker.currentNode);
  for (const comment of comments) comment.parentNode?.removeChild(comment);
}

function isStyledParagraph(element: Element): boolean {
  return (
    STYLED_PARAGRAPH_ELEMENTS.has(element.tagName) &&
    PARAGRAPH_STYLES.has(element.getAttribute("data-varqel-style") ?? "")
  );
}

function keepsStyleProperty(element: Element, property: string, value: string): boolean {
  if (property === "display") {
    return element.hasAttribute("data-varqel-fx") && value.trim().toLowerCase() === "inline-block";
  }
  if (!ALLOWED_STYLE_PROPERTIES.has(property) && !PER_SIDE_BORDER_PROPERTY.test(property)) return false;
  if (DANGEROUS_STYLE_VALUE.test(value)) return false;
  if (DENIED_TEXT_PROPERTIES.has(property)) {
    return STYLED_PARAGRAPH_PROPERTIES.has(property) && isStyledParagraph(element);
  }
  return true;
}

// The style attribute is always rewritten from the parsed declarations, so text the style
// parser ignored (unknown properties, broken syntax) never survives in the raw attribute.
function cleanStyle(element: HTMLElement): void {
  if (!element.hasAttribute("style")) return;
  dropDisallowedStyles(element);
  if (element.style.length === 0) element.removeAttribute("style");
  else element.setAttribute("style", element.style.cssText);
}

/** Removes the style properties the allow-list does not keep; true when there were any. */
function dropDisallowedStyles(element: HTMLElement): boolean {
  const style = element.style;
  const properties = Array.from({ length: style.length }, (_, index) => style.item(index));
  const dropped = properties.filter((property) => !keepsStyleProperty(element, property, style.getPropertyValue(property)));
  for (const property of dropped) style.removeProperty(property);
  return dropped.length > 0;
}

function cleanElement(element: Element): void {
  if (element.namespaceURI !== HTML_NAMESPACE) {
    element.remove();
    return;
  }
  if (UNWRAPPED_ELEMENTS.has(element.tagName)) {
    unwrap(element);
    return;
  }
  if (!ALLOWED_ELEMENTS.has(element.tagName)) {
    element.remove();
    return;
  }
  for (const attribute of Array.from(element.attributes)) {
    if (!ALLOWED_ATTRIBUTES.has(attribute.name)) element.removeAttribute(attribute.name);
  }
  cleanStyle(element as HTMLElement);
  if (element.tagName === "SPAN" && element.attributes.length === 0) unwrap(element);
}

/**
 * Cleans, in place, what the engine's own editing commands leave in a live editor: style
 * properties outside the allow-list (WebKit copies computed styles into the spans it makes),
 * empty style attributes, and the spans left bare by that.
 */
export function tidyEditedMarkup(root: HTMLElement): void {
  // Styles the command wrote stay as written; only a style that loses something or is empty changes.
  for (const styled of Array.from(root.querySelectorAll<HTMLElement>("[style]"))) {
    if (dropDisallowedStyles(styled) || styled.style.length === 0) cleanStyle(styled);
  }
  for (const span of Array.from(root.getElementsByTagName("span"))) {
    if (span.attributes.length === 0) unwrapKeepingSelection(span);
  }
}

/**
 * Unwraps an element of a live editor. Moving its children out would collapse a caret or
 * selection inside it to the element's place, so the selection is set back where it was.
 */
function unwrapKeepingSelection(element: Element): void {
  const selection = element.ownerDocument.getSelection();
  const { anchorNode, anchorOffset, focusNode, focusOffset } = selection ?? {};
  if (!selection || !anchorNode || !focusNode || !(element.contains(anchorNode) || element.contains(focusNode))) {
    unwrap(element);
    return;
  }
  const parent = element.parentNode!;
  const at = Array.prototype.indexOf.call(parent.childNodes, element);
  const added = element.childNodes.length - 1;
  // A point in the element moves to the same place among its children in the parent; a point in
  // the parent after the element moves on past the children.
  const kept = (node: Node, offset: number): [Node, number] => {
    if (node === element) return [parent, at + offset];
    if (node === parent && offset > at) return [parent, offset + added];
    return [node, offset];
  };
  const anchor = kept(anchorNode, anchorOffset!);
  const focus = kept(focusNode, focusOffset!);
  unwrap(element);
  selection.setBaseAndExtent(anchor[0], anchor[1], focus[0], focus[1]);
}

// Plain lines, as textToHtml and the editor write them, come back from a parse exactly as
// they went in, so they skip it: loading a book of plain text would otherwise spend most of
// its time parsing. Text that a parse would rewrite (raw "&", CR, NUL, no-break space) or
// that holds any tag goes the long way.
const TEXT_A_PARSE_WOULD_CHANGE = /[<>\r\0\u00a0]|&(?!(amp|lt|gt|nbsp);)/;

function isPlainLines(markup: string): boolean {
  if (!markup.startsWith("<div>") || !markup.endsWith("</div>")) return false;
  return markup
    .slice("<div>".length, -"</div>".length)
    .split("</div><div>")
    .every((line) => line === "<br>" || (line !== "" && !TEXT_A_PARSE_WOULD_CHANGE.test(line)));
}

export function sanitizeFrameHtml(markup: string): string;
export function sanitizeFrameHtml(markup: string | null | undefined): string | null | undefined;
export function sanitizeFrameHtml(markup: string | null | undefined): string | null | undefined {
  if (!markup) return markup;
  const doc = inertDocument();
  if (!doc) return escapeHtml(markup);
  if (isPlainLines(markup)) return markup;
  const body = doc.body;
  body.innerHTML = markup;
  removeElementsWithContent(body);
  removeComments(body, doc);
  for (const element of Array.from(body.getElementsByTagName("*"))) {
    if (body.contains(element)) cleanElement(element);
  }
  body.normalize();
  return body.innerHTML;
}

// The part of a DataTransfer that paste and drop read.
export interface PastedData {
  getData(format: string): string;
}

const LINE_ENDING_BLOCKS = "p,div,li,h1,h2,h3,h4,h5,h6,tr,blockquote";

function htmlToText(html: string): string {
  if (typeof DOMParser === "undefined") return "";
  const doc = new DOMParser().parseFromString(html, "text/html");
  removeElementsWithContent(doc);
  for (const br of Array.from(doc.querySelectorAll("br"))) br.replaceWith("\n");
  for (const block of Array.from(doc.querySelectorAll(LINE_ENDING_BLOCKS))) block.append("\n");
  return doc.body?.textContent ?? "";
}

export function pasteToLines(data: PastedData): string[] {
  let text = data.getData("text/plain");
  if (!text) {
    const html = data.getData("text/html");
    if (html) text = htmlToText(html);
  }
  if (!text) return [];
  const lines = text
    .replace(/\r\n?/g, "\n")
    .replace(/\u00a0/g, " ")
    .split("\n")
    .map((line) => line.replace(/[ \t]+$/, ""));
  return lines.filter((line, index) => line !== "" || index === 0 || lines[index - 1] !== "");
}
