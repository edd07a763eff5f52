// PDFs that LibreOffice makes of Urdu text, read back as Import PDF reads them.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { importedWords } from "./pdfImportTestKit";

// Words that end in a mark or an Arabic comma, among English words and both kinds of digits, as
// plain text and as Naskh paragraphs of a LibreOffice document.
const fixture = (name: string) => readFileSync(`e2e/fixtures/${name}`, "utf8");
const urduLines = fixture("marked-lines.txt").trimEnd().split("\n");

/** The PDFs LibreOffice makes of the files, by file name. */
function officePdfs(files: Record<string, string>): Record<string, Uint8Array> {
  const folder = mkdtempSync(join(tmpdir(), "varqel-office-"));
  for (const [name, contents] of Object.entries(files)) writeFileSync(join(folder, name), contents);
  execFileSync(
    "soffice",
    [`-env:UserInstallation=file://${folder}/profile`, "--headless", "--convert-to", "pdf", "--outdir", folder,
      ...Object.keys(files).map((name) => join(folder, name))],
    { stdio: "ignore", timeout: 240_000 },
  );
  return Object.fromEntries(Object.keys(files).map((name) => [name, new Uint8Array(readFileSync(join(folder, name.replace(/\.\w+$/, ".pdf"))))]));
}

describe("Import PDF of a LibreOffice PDF", { timeout: 300_000 }, () => {
  it("gives back every word whole and in order, from plain text and from Naskh paragraphs", async () => {
    const pdfs = officePdfs({ "plain.txt": fixture("marked-lines.txt"), "naskh.fodt": fixture("marked-lines.fodt") });
    const expected = urduLines.join(" ").split(" ");
    for (const [name, bytes] of Object.entries(pdfs)) {
      expect({ name, words: await importedWords(bytes) }).toEqual({ name, words: expected });
    }
  });
});
