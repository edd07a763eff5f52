// Names and paths of document files.

export const documentExtension = "vqm";
export const documentSaveFilters = [{ name: "Varqel Document (.vqm)", extensions: ["vqm"] }];
export const documentOpenFilters = [{ name: "Varqel Documents", extensions: ["vqm", "varqel", "zelvor"] }];

/** Only these are saved back to; a .zelvor or .txt document gets a new .vqm path. */
export function isDocumentPath(path: string | null | undefined): boolean {
  return !!path && /\.(vqm|varqel)$/i.test(path);
}

export function nameFromPath(path: string): string {
  const last = path.split(/[\\/]/).pop() ?? "";
  if (last === "") return "Untitled";
  return last.replace(/\.(vqm|varqel|txt|zelvor)$/i, "");
}

export function suggestedFileName(name: string): string {
  const safe = name.trim().replace(/[\\/:*?"<>|]/g, "_");
  return (safe === "" ? "Untitled" : safe) + "." + documentExtension;
}

export function withDocumentExtension(path: string): string {
  if (isDocumentPath(path)) return path;
  const slash = Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\"));
  const dot = path.lastIndexOf(".");
  const stem = dot > slash + 1 ? path.slice(0, dot) : path;
  return stem + "." + documentExtension;
}

/** The folder part of a path ("" when it has none). */
export function folderOfPath(path: string): string {
  const slash = Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\"));
  return slash <= 0 ? path.slice(0, slash + 1) : path.slice(0, slash);
}
