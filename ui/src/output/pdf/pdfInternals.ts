// The jsPDF internals the writers use that its type definitions leave out, and what the library
// keeps of a document once it is finished.
import { jsPDF } from "jspdf";

interface JsPdfInternals {
  write(...content: string[]): void;
  getFont(name: string, style: string): unknown;
  events: {
    subscribe(topic: string, handler: (...args: unknown[]) => void): string;
    unsubscribe(token: string): boolean;
  };
}

function internals(pdf: jsPDF): JsPdfInternals {
  return pdf.internal as unknown as JsPdfInternals;
}

/** Appends raw operators to the current page's content stream. */
export function writeContent(pdf: jsPDF, content: string): void {
  internals(pdf).write(content);
}

/**
 * Ends the form object begun last under `key`; answers the name its content is drawn by ("Xo…"),
 * which the library keeps to itself and tells only the listeners of the form's addition.
 */
export function endFormObjectNamed(pdf: jsPDF, key: string): string {
  let name = "";
  const listener = (form: unknown) => {
    name = (form as { id: string }).id;
  };
  const subscription = internals(pdf).events.subscribe("addFormObject", listener);
  try {
    pdf.endFormObject(key);
  } finally {
    internals(pdf).events.unsubscribe(subscription);
  }
  if (!name) throw new Error(`The form object “${key}” was not added.`);
  return name;
}

export function registeredFont(pdf: jsPDF, name: string): unknown {
  return internals(pdf).getFont(name, "normal");
}

interface DocumentStores {
  pages: (unknown[] | undefined)[];
  vFS?: Record<string, unknown>;
  collections: Record<string, unknown>;
}

/**
 * Lets go of what a finished document holds, whether the writer has its bytes or failed. The
 * library keeps the last document it made reachable from its shared state (its dash setters on the
 * shared API, the helpers its canvas plugin took from the document) until another is made, and
 * Chromium's engine keeps an earlier one through the shape of the library's internal object; so a
 * blank document takes the last one's place, and the finished one is emptied of its pages'
 * content, its files (the embedded fonts), its pictures and its fonts' parsed tables.
 */
export function releasePdf(pdf: jsPDF): void {
  new jsPDF({ unit: "pt", format: [1, 1] });
  const stores = pdf.internal as unknown as DocumentStores;
  for (const content of stores.pages) if (content) content.length = 0;
  for (const files of [stores.vFS ?? {}, stores.collections]) for (const name of Object.keys(files)) delete files[name];
  for (const [name, styles] of Object.entries(pdf.getFontList())) {
    for (const style of styles) delete (internals(pdf).getFont(name, style) as { metadata?: unknown } | undefined)?.metadata;
  }
}
