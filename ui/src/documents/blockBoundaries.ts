// Finds where a long frame markup can be cut into pieces that parse on their own exactly as they
// parse within the whole: before a top-level paragraph, list, table or heading. Only markup as the
// page writes it is read (quoted attributes, tags closed in order, no comments or script-like
// elements); anything else answers null, and the caller takes the markup whole.

const voidTags = new Set(["area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"]);
const blockTags = new Set(["div", "p", "ul", "ol", "table", "h1", "h2", "h3", "h4", "h5", "h6", "blockquote"]);
// Their content does not parse as markup, or follows rules of its own.
const opaqueTags = new Set([
  "script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes", "noscript", "plaintext", "template",
  "svg", "math", "select", "option", "frameset",
]);

const nameChar = /[a-zA-Z0-9]/;

interface Tag {
  name: string;
  closing: boolean;
  end: number;
}

/** The tag that starts at `at` (a "<"), or null when it is not one this reader takes. */
function readTag(markup: string, at: number): Tag | null {
  let i = at + 1;
  const closing = markup[i] === "/";
  if (closing) i++;
  const nameStart = i;
  if (!/[a-zA-Z]/.test(markup[i] ?? "")) return null;
  while (i < markup.length && nameChar.test(markup[i])) i++;
  const name = markup.slice(nameStart, i).toLowerCase();
  for (;;) {
    while (/\s/.test(markup[i] ?? "")) i++;
    const c = markup[i];
    if (c === ">") return { name, closing, end: i + 1 };
    if (c === undefined || closing || c === "/" || c === "<" || c === '"' || c === "'" || c === "=") return null;
    while (i < markup.length && !/[\s"'>/=<]/.test(markup[i])) i++;
    while (/\s/.test(markup[i] ?? "")) i++;
    if (markup[i] !== "=") continue;
    i++;
    while (/\s/.test(markup[i] ?? "")) i++;
    const quote = markup[i];
    if (quote !== '"' && quote !== "'") return null;
    const close = markup.indexOf(quote, i + 1);
    if (close < 0) return null;
    i = close + 1;
  }
}

/**
 * The first place at or after `from + minChars` where a top-level block begins that stands on its
 * own (not a bare div wrapping other blocks, whose children would join the loose text around it),
 * or the markup's length when none follows. `from` must itself be such a place (or 0).
 */
export function nextBlockBoundary(markup: string, from: number, minChars: number): number | null {
  const open: string[] = [];
  let topStart = -1;
  let topQualifies = false;
  let i = from;
  while (i < markup.length) {
    const lt = markup.indexOf("<", i);
    if (lt < 0) break;
    const tag = readTag(markup, lt);
    if (!tag || opaqueTags.has(tag.name)) return null;
    if (tag.closing) {
      if (open.pop() !== tag.name) return null;
      if (open.length === 0 && topStart >= 0) {
        if (topQualifies && topStart >= from + minChars) return topStart;
        topStart = -1;
      }
    } else if (!voidTags.has(tag.name)) {
      if (open.length === 0) {
        topStart = lt;
        topQualifies = blockTags.has(tag.name);
      } else if (blockTags.has(tag.name) && (open[0] === "div" || open[open.length - 1] === "p")) {
        // a div holding blocks may be a bare wrapper; a block inside a paragraph closes it early
        topQualifies = false;
      }
      open.push(tag.name);
    }
    i = tag.end;
  }
  return open.length === 0 ? markup.length : null;
}

/**
 * The first place at or after `at` inside the text of markup as the page writes it (not in a tag,
 * a character reference or a surrogate pair), where the markup can be cut to show a paragraph's
 * beginning: the parser closes what the cut leaves open. The markup's length when the text ends
 * before; null for markup this reader does not take.
 */
export function textCutAfter(markup: string, at: number): number | null {
  let i = 0;
  while (i < markup.length) {
    const lt = markup.indexOf("<", i);
    const textEnd = lt < 0 ? markup.length : lt;
    let cut = Math.max(i, at);
    const amp = markup.lastIndexOf("&", cut - 1);
    if (amp >= i) {
      const semi = markup.indexOf(";", amp);
      if (semi >= cut && semi < textEnd) cut = semi + 1;
    }
    const code = markup.charCodeAt(cut - 1);
    if (code >= 0xd800 && code <= 0xdbff) cut += 1;
    if (cut < textEnd) return cut;
    if (lt < 0) break;
    const tag = readTag(markup, lt);
    if (!tag || opaqueTags.has(tag.name)) return null;
    i = tag.end;
  }
  return markup.length;
}
