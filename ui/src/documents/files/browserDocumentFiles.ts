// Documents in the browser's database; their paths are "browser:" followed by an id.
import {
  browserStorageLimit,
  deleteBrowserState,
  getBrowserDoc,
  listBrowserDocs,
  readBrowserDocText,
  readBrowserState,
  writeBrowserDoc,
  writeBrowserState,
} from "./browserDb";
import { askDocumentName, chooseBrowserDocument } from "./browserDialogsStore";
import type { DocumentFiles } from "./documentStorage";
import { formatMegabytes, utf8Length } from "./limits";

const pathPrefix = "browser:";
const names = new Map<string, string>();

function idOf(path: string): string {
  return path.slice(pathPrefix.length);
}

function newId(): string {
  return Date.now().toString(36) + Math.random().toString(36).slice(2, 10);
}

export const browserDocumentFiles: DocumentFiles = {
  canSaveBackTo: (path): path is string => !!path && path.startsWith(pathPrefix),
  nameOf: (path) => names.get(idOf(path)) ?? "Untitled",

  async chooseSaveTarget(suggestedName) {
    const name = await askDocumentName(suggestedName.replace(/\.vqm$/i, ""));
    if (name === null) return null;
    const id = newId();
    names.set(id, name);
    return { path: pathPrefix + id, name };
  },

  async chooseOpenPath() {
    const id = await chooseBrowserDocument();
    return id === null ? null : pathPrefix + id;
  },

  async read(path) {
    const [entry, text] = await Promise.all([getBrowserDoc(idOf(path)), readBrowserDocText(idOf(path))]);
    if (!entry || text === undefined) throw new Error("That document is no longer in this browser.");
    names.set(entry.id, entry.name);
    return text;
  },

  async write(path, contents) {
    const id = idOf(path);
    const size = utf8Length(contents);
    const others = (await listBrowserDocs()).filter((entry) => entry.id !== id);
    const used = others.reduce((sum, entry) => sum + entry.size, 0);
    if (used + size > browserStorageLimit) {
      throw new Error(
        `There is no room for this document in the browser (${formatMegabytes(browserStorageLimit)} for all documents, ${formatMegabytes(used)} used). Delete some documents, or keep a copy with File ▸ Download a Copy.`,
      );
    }
    const name = names.get(id) ?? (await getBrowserDoc(id))?.name ?? "Untitled";
    await writeBrowserDoc({ id, name, savedAt: Date.now(), size }, contents);
  },

  exists: async (path) => (await getBrowserDoc(idOf(path)).catch(() => undefined)) !== undefined,

  recovery: {
    read: async () => (await readBrowserState("recovery")) ?? null,
    write: (text) => writeBrowserState("recovery", text),
    remove: () => deleteBrowserState("recovery"),
  },
};
