// Runs inside Chromium: saves a generated 150 MB document (pictures included) through the file
// commands and opens it again, with the host replaced by the test host's in-memory disk. Reports
// times and the page's heap at the busiest moments; the real bridge's own encoding of each call
// comes on top.
import { openDocument } from "../src/documents/files/open";
import { saveDocument } from "../src/documents/files/save";
import { ensureOfflineProfile } from "../src/documents/files/workspace";
import { useDocumentStore } from "../src/documents/store";
import { installHostDouble } from "../src/testing/hostDouble";

const pictureCount = 100;
const pictureChars = 1_560_000;
const pageCount = 100;
const path = "/bench/large.vqm";

declare global {
  interface Performance {
    memory?: { usedJSHeapSize: number };
  }
}

const heap = () => performance.memory?.usedJSHeapSize ?? 0;
const megabytes = (bytes: number) => Math.round(bytes / 1_048_576);

function picture(index: number): string {
  const seed = btoa(String(index).padStart(6, "0"));
  return "data:image/jpeg;base64," + seed + "A".repeat(pictureChars - seed.length);
}

function generatedDocument() {
  const text = "یہ ایک اردو جملہ ہے جو صفحے کی ترتیب کو آزمانے کے لیے لکھا گیا ہے۔ ".repeat(40);
  return {
    version: 1,
    pages: Array.from({ length: pageCount }, (_, page) => ({
      id: `page-${page + 1}`,
      width: 794,
      height: 1123,
      frames: [
        { id: `main-${page + 1}`, isPageFrame: true, x: 40, y: 40, width: 714, height: 1043, text, html: `<div>${text}</div>` },
        { id: `picture-${page + 1}`, kind: "image", x: 100, y: 100, width: 300, height: 200, src: picture(page % pictureCount) },
      ],
    })),
  };
}

export async function run(): Promise<Record<string, number>> {
  const host = installHostDouble();
  ensureOfflineProfile();
  const realInvoke = window.__VARQEL__!.invoke;
  let heapAtWrite = 0;
  window.__VARQEL__!.invoke = async (command, args, options) => {
    if (command === "write_document") heapAtWrite = heap();
    return realInvoke(command, args, options);
  };

  useDocumentStore.getState().loadDocument(generatedDocument(), path, "large");
  useDocumentStore.setState({ dirty: true });
  const baseline = heap();

  let started = performance.now();
  if (!(await saveDocument())) throw new Error("the save failed");
  const saveMs = performance.now() - started;
  const size = new Blob([host.fileText(path)]).size;
  const heapAfterSave = heap();

  useDocumentStore.getState().newDocument();
  started = performance.now();
  if (!(await openDocument(path))) throw new Error("the open failed");
  const openMs = performance.now() - started;
  const heapAfterOpen = heap();

  return {
    "document MB": megabytes(size),
    "save ms": saveMs,
    "open ms": openMs,
    "heap before MB": megabytes(baseline),
    "heap at write MB": megabytes(heapAtWrite),
    "heap after save MB": megabytes(heapAfterSave),
    "heap after open MB": megabytes(heapAfterOpen),
    // The test host keeps the written text in the page (two bytes a character): left out here.
    "peak / size": Math.max(heapAtWrite, heapAfterOpen - 2 * host.fileText(path).length) / size,
  };
}
