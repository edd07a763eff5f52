import { beforeEach, describe, expect, it, vi } from "vitest";
import { pageSizeName } from "./pageSize";
import { rulerTicks } from "./rulerTicks";

async function freshViewStore(stored: Record<string, unknown>) {
  localStorage.setItem("varqel.prefs.v1", JSON.stringify(stored));
  vi.resetModules();
  return (await import("./viewStore")).useViewStore;
}

function storedPrefs() {
  return JSON.parse(localStorage.getItem("varqel.prefs.v1") ?? "{}");
}

describe("view store", () => {
  beforeEach(() => localStorage.clear());

  it.each([
    { stored: 9, zoom: 4 },
    { stored: "abc", zoom: 1 },
    { stored: 0, zoom: 1 },
    { stored: 1.333, zoom: 1.33 },
  ])("starts from a stored zoom of $stored at $zoom", async ({ stored, zoom }) => {
    const store = await freshViewStore({ zoom: stored });
    expect(store.getState().zoom).toBe(zoom);
  });

  it.each([
    { from: 1.3, zoomIn: 1.5, zoomOut: 1.25 },
    { from: 1, zoomIn: 1.1, zoomOut: 0.9 },
    { from: 4, zoomIn: 4, zoomOut: 3 },
    { from: 0.25, zoomIn: 0.33, zoomOut: 0.25 },
  ])("from $from zooms in to $zoomIn and out to $zoomOut", async ({ from, zoomIn, zoomOut }) => {
    const store = await freshViewStore({});
    store.getState().setZoom(from);
    store.getState().zoomIn();
    expect(store.getState().zoom).toBe(zoomIn);
    store.getState().setZoom(from);
    store.getState().zoomOut();
    expect(store.getState().zoom).toBe(zoomOut);
  });

  it("keeps the typing toggles and object bar from the preferences and writes them back", async () => {
    const store = await freshViewStore({ phonetic: false, kashida: false, layoutControls: true });
    expect(store.getState()).toMatchObject({ phonetic: false, kashida: false, objectBarOpen: true, viewMode: "edit" });
    store.getState().togglePhonetic();
    expect(storedPrefs()).toMatchObject({ phonetic: true, layoutControls: true, zoom: 1 });
    store.getState().toggleKashida();
    expect(storedPrefs().kashida).toBe(true);
    store.getState().setZoom(2);
    expect(storedPrefs().zoom).toBe(2);
  });

  it("opens dialogs through their setters and remembers the help topic", async () => {
    const store = await freshViewStore({});
    store.getState().setPageSetupOpen(true);
    store.getState().setHelpTopicsOpen(true, "kashida");
    expect(store.getState()).toMatchObject({ pageSetupOpen: true, helpTopicsOpen: true, helpTopic: "kashida", printOpen: false });
    store.getState().setHelpTopicsOpen(false);
    expect(store.getState().helpTopic).toBeNull();
  });
});

describe("page size names", () => {
  it.each([
    [794, 1123, "A4 portrait"],
    [1123, 794, "A4 landscape"],
    [816, 1057, "Letter portrait"],
    [800, 1000, "212 × 265 mm"],
  ])("%i × %i is %s", (w, h, name) => {
    expect(pageSizeName(w, h)).toBe(name);
  });
});

describe("ruler ticks", () => {
  const sizes = (ticks: ReturnType<typeof rulerTicks>) => new Set(ticks.map((t) => t.size));
  const labels = (ticks: ReturnType<typeof rulerTicks>) => ticks.filter((t) => t.label !== undefined).map((t) => t.label);

  it("in centimetres at zoom 0.25 has whole and half centimetres and labels every 5 cm", () => {
    const ticks = rulerTicks("cm", 794, 0.25);
    expect(sizes(ticks)).toEqual(new Set([3, 2]));
    expect(ticks).toHaveLength(43); // 21 cm of A4 in halves, and 0
    expect(labels(ticks)).toEqual([0, 5, 10, 15, 20]);
  });

  it("in centimetres at zoom 1 labels every centimetre with the same ticks", () => {
    const ticks = rulerTicks("cm", 794, 1);
    expect(sizes(ticks)).toEqual(new Set([3, 2]));
    expect(labels(ticks)).toEqual(Array.from({ length: 22 }, (_, i) => i));
  });

  it("from zoom 1.1 shows millimetres, the half centimetre longer", () => {
    const ticks = rulerTicks("cm", 794, 1.1);
    expect(sizes(ticks)).toEqual(new Set([3, 2, 1]));
    expect(ticks[5]).toMatchObject({ size: 2 });
    expect(ticks[1]).toMatchObject({ size: 1 });
    expect(ticks[10].position).toBeCloseTo(96 / 2.54, 6);
  });

  it("counts pixels in fifties and inches in eighths", () => {
    expect(labels(rulerTicks("px", 794, 1)).slice(0, 3)).toEqual([0, 50, 100]);
    const inches = rulerTicks("in", 794, 1);
    expect(inches[1].position).toBe(12);
    expect(inches.filter((t) => t.size === 3)).toHaveLength(9);
  });
});
