// The style text a page picture carries with it: the document's fonts as data, so the drawing
// needs nothing from outside the picture, then every other rule of the page's style sheets.
import { useDocumentStore } from "../../documents/store";
import { fallbackFontKey, getFontOrDefault } from "../../fonts/catalogue";
import { loadFontBytes } from "../../fonts/loading";

const base64Chunk = 32768;

export function bytesToBase64(bytes: Uint8Array): string {
  // engines that have it encode natively, far faster than through a binary string
  const native = (bytes as Uint8Array & { toBase64?: () => string }).toBase64;
  if (native) return native.call(bytes);
  let binary = "";
  for (let i = 0; i < bytes.length; i += base64Chunk) {
    binary += String.fromCharCode(...bytes.subarray(i, i + base64Chunk));
  }
  return btoa(binary);
}

function fontFaceRule(family: string, bytes: Uint8Array): string {
  return `@font-face{font-family:"${family}";src:url(data:font/ttf;base64,${bytesToBase64(bytes)}) format("truetype");font-weight:100 900;font-style:normal;}`;
}

/** Every rule but the font faces; a sheet that will not show its rules is left out. */
function pageStyleRules(): string[] {
  const rules: string[] = [];
  for (const sheet of Array.from(document.styleSheets)) {
    let list: CSSRuleList;
    try {
      list = sheet.cssRules;
    } catch {
      continue;
    }
    for (const rule of Array.from(list)) {
      if (!rule.cssText.startsWith("@font-face")) rules.push(rule.cssText);
    }
  }
  return rules;
}

async function fetchBytes(url: string): Promise<Uint8Array> {
  const response = await fetch(new URL(url, document.baseURI).href);
  if (!response.ok) throw new Error(`${url}: ${response.status}`);
  return new Uint8Array(await response.arrayBuffer());
}

/** The font keys the document's frames use, the fallback font and their kashida-words companions. */
export function documentFontKeys(): string[] {
  const keys = new Set<string>();
  for (const page of useDocumentStore.getState().pages) for (const frame of page.frames) keys.add(frame.fontKey);
  keys.add(fallbackFontKey);
  for (const key of Array.from(keys)) {
    const words = getFontOrDefault(key).kashidaWordsKey;
    if (words) keys.add(words);
  }
  return Array.from(keys);
}

/** A font that cannot be read is left out: its text then draws in whatever the engine has. */
export async function fontFaceCss(): Promise<string> {
  const faces: string[] = [];
  for (const key of documentFontKeys()) {
    try {
      const entry = getFontOrDefault(key);
      faces.push(fontFaceRule(entry.cssFamily, await loadFontBytes(entry.key)));
      if (entry.kashida) faces.push(fontFaceRule(entry.kashida.family, await fetchBytes(entry.kashida.url)));
    } catch {
      // left out, as said above
    }
  }
  return faces.join("\n") + "\n" + pageStyleRules().join("\n");
}
