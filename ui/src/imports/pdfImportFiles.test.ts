// PDFs that LibreOffice makes of Urdu text, read back as Import PDF reads them.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { importedWords } from "./pdfImportTestKit";

// Words that end in a mark or an Arabic comma, among English words and both kinds of digits.
const urduLines = [
  "ہزاروں خواہشیں ایسی کہ ہر خواہش پہ دم نکلے",
  "بہت نکلے مرے ارمان لیکن پھر بھی کم نکلے",
  "دلِ ناداں تجھے ہوا کیا ہے، سال 2024 میں",
  "یہ Urdu Press کی کتاب ہے، ۱۲۵۰ صفحات کی",
];

/** A flat OpenDocument text of right-to-left paragraphs in the given font. */
function flatDocument(lines: readonly string[], font: string): string {
  const escape = (text: string) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;");
  return `<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
  xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
  xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
  xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
  xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
  office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:font-face-decls><style:font-face style:name="F" svg:font-family="'${font}'"/></office:font-face-decls>
 <office:automatic-styles>
  <style:style style:name="P" style:family="paragraph">
   <style:paragraph-properties fo:text-align="end" style:writing-mode="rl-tb"/>
   <style:text-properties style:font-name-complex="F" style:font-size-complex="16pt" style:font-name="F" fo:font-size="16pt"/>
  </style:style>
 </office:automatic-styles>
 <office:body><office:text>${lines.map((line) => `<text:p text:style-name="P">${escape(line)}</text:p>`).join("")}</office:text></office:body>
</office:document>`;
}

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
    const pdfs = officePdfs({ "plain.txt": urduLines.join("\n") + "\n", "naskh.fodt": flatDocument(urduLines, "Noto Naskh Arabic") });
    const expected = urduLines.join(" ").split(" ");
    for (const [name, bytes] of Object.entries(pdfs)) {
      expect({ name, words: await importedWords(bytes) }).toEqual({ name, words: expected });
    }
  });
});
