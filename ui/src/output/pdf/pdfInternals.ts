// The two jsPDF internals the writer uses that its type definitions leave out.
import type { jsPDF } from "jspdf";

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
