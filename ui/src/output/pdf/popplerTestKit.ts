// Test helpers: write a PDF to a temporary file and read it back with poppler-utils.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export function savedPdf(bytes: Uint8Array): string {
  const path = join(mkdtempSync(join(tmpdir(), "varqel-pdf-test-")), "out.pdf");
  writeFileSync(path, bytes);
  return path;
}

export function poppler(tool: "pdfinfo" | "pdffonts" | "pdftotext" | "pdfimages", ...args: string[]): string {
  return execFileSync(tool, args, { encoding: "utf8" });
}

export function pageSizes(path: string): string[] {
  const info = poppler("pdfinfo", "-f", "1", "-l", "999", path);
  return Array.from(info.matchAll(/^Page\s+\d+ size:\s+(\S+) x (\S+) pts/gm), (m) => `${m[1]} x ${m[2]}`);
}

/** Page 1 at 96 dots per inch, so one pixel is one CSS pixel of the page. */
export function renderFirstPage(path: string): { width: number; pixel(x: number, y: number): [number, number, number] } {
  const out = join(mkdtempSync(join(tmpdir(), "varqel-ppm-")), "page");
  execFileSync("pdftoppm", ["-r", "96", "-f", "1", "-l", "1", "-singlefile", path, out]);
  const data = readFileSync(out + ".ppm");
  const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(data.subarray(0, 64).toString("latin1"))!;
  const width = Number(header[1]);
  const start = header[0].length;
  return {
    width,
    pixel(x, y) {
      const i = start + (y * width + x) * 3;
      return [data[i], data[i + 1], data[i + 2]];
    },
  };
}
