// What stretching changed on the page (tatweels in text nodes, words wrapped in spans), kept so
// it can be taken out again.
import type { KashidaTextTracker } from "./tracker";

export const kashidaSpanAttribute = "data-varqel-kashida";

export interface RestoreRecord {
  trackers: Map<Text, KashidaTextTracker>;
  spans: HTMLElement[];
}

export function unwrapSpan(span: HTMLElement): void {
  if (!span.isConnected) return;
  const only = span.firstChild;
  if (!only || span.childNodes.length !== 1 || only.nodeType !== Node.TEXT_NODE) return;
  span.replaceWith(only);
}

export function restoreRecord(record: RestoreRecord): void {
  for (const tracker of record.trackers.values()) tracker.restore();
  for (let i = record.spans.length - 1; i >= 0; i--) unwrapSpan(record.spans[i]);
}
