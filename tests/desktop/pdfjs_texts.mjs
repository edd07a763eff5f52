// Prints, as JSON, the texts of pdf.js's text items on each page of the PDF named on the command
// line, as a browser's PDF reader gives them to a copy, leaving out its empty line-end items.
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const ui = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "ui");
const pdfjs = await import(pathToFileURL(join(ui, "node_modules", "pdfjs-dist", "legacy", "build", "pdf.mjs")).href);
const data = new Uint8Array(readFileSync(process.argv[2]));
const document = await pdfjs.getDocument({ data, isEvalSupported: false, useSystemFonts: true }).promise;
const pages = [];
for (let number = 1; number <= document.numPages; number++) {
  const page = await document.getPage(number);
  const { items } = await page.getTextContent();
  pages.push(items.filter((item) => "str" in item && item.str !== "").map((item) => item.str));
}
await document.destroy();
console.log(JSON.stringify(pages));
