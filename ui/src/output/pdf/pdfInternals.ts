// The jsPDF internals the writers use that its type definitions leave out, and what the library
// keeps of a document once it is finished.
import { jsPDF, type jsPDFOptions } from "jspdf";

interface JsPdfInternals {
  write(...content: string[]): void;
  getFont(name: string, style: string): unknown;
}

function internals(pdf: jsPDF): JsPdfInternals {
  return pdf.internal as unknown as JsPdfInternals;
}

/** Appends raw operators to the current page's content stream. */
export function writeContent(pdf: jsPDF, content: string): void {
  internals(pdf).write(content);
}

export function registeredFont(pdf: jsPDF, name: string): unknown {
  return internals(pdf).getFont(name, "normal");
}

/**
 * The library keeps the last document it made reachable from its shared state (its dash setters on
 * the shared API, the helpers its canvas plugin took from the document), and with it every page's
 * content, the embedded fonts and the pictures, until another document is made. A writer done with
 * its document, whether it has the bytes or failed, makes a blank one to take that place.
 */
export function releasePdf(): void {
  new jsPDF({ unit: "pt", format: [1, 1] });
}

let blankMadeFirst = false;

/**
 * A new document for a writer, which lets go of it with `releasePdf`. Chromium's engine also keeps
 * the first document of a run for good (through the shape of the library's internal object, whose
 * page getter belongs to that document), so the first one made is a blank one.
 */
export function newPdf(options: jsPDFOptions): jsPDF {
  if (!blankMadeFirst) {
    blankMadeFirst = true;
    releasePdf();
  }
  return new jsPDF(options);
}
