// Where the last vector export's time went, for profiling: one user-timing measure named
// "vector-pdf" spanning the writer, whose detail holds the milliseconds of each phase. Phases
// that run while the writer waits (the line starts of pages ahead) overlap the wait, and the
// layout calls, several on their way at once, add up their round trips. An export from the
// dialog widens the measure to run from its Export PDF… to the file on disk.

export type ExportPhase = "line starts" | "layout calls" | "waiting for layouts" | "drawing" | "text layer" | "file";

export const exportSplitName = "vector-pdf";

let split: Map<ExportPhase, number> | null = null;
let began = 0;

export function beginExportSplit(): void {
  split = new Map();
  began = performance.now();
}

export function addToSplit(phase: ExportPhase, since: number): void {
  split?.set(phase, (split.get(phase) ?? 0) + performance.now() - since);
}

export function timed<T>(phase: ExportPhase, work: () => T): T {
  const since = performance.now();
  try {
    return work();
  } finally {
    addToSplit(phase, since);
  }
}

export async function timedAsync<T>(phase: ExportPhase, work: T): Promise<Awaited<T>> {
  const since = performance.now();
  try {
    return await work;
  } finally {
    addToSplit(phase, since);
  }
}

/** Publishes the split of the export that began last, replacing the one before. */
export function endExportSplit(pages: number): void {
  if (!split) return;
  const detail = { pages, ...Object.fromEntries(split) };
  split = null;
  if (typeof performance.measure !== "function") return;
  performance.clearMeasures(exportSplitName);
  performance.measure(exportSplitName, { start: began, end: performance.now(), detail });
}

/**
 * Widens the last writer's measure to run from `since` (the command) to now (the file written),
 * adding the writer's own milliseconds and the time before and after it.
 */
export function widenExportSplit(since: number): void {
  if (typeof performance.getEntriesByName !== "function") return;
  const [writer] = performance.getEntriesByName(exportSplitName, "measure") as PerformanceMeasure[];
  if (!writer || writer.startTime < since) return;
  const now = performance.now();
  const wider: Record<string, number> = {
    ...(writer.detail as Record<string, number>),
    writer: writer.duration,
    "before the writer": writer.startTime - since,
    "after the writer": now - writer.startTime - writer.duration,
  };
  performance.clearMeasures(exportSplitName);
  performance.measure(exportSplitName, { start: since, end: now, detail: wider });
}
