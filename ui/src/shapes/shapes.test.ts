import { describe, expect, it } from "vitest";
import { shapeKinds } from "../documents/model";
import { isStrokeShape, shapeCatalogue } from "./catalogue";
import { shapePaint } from "./paint";
import { shapePath } from "./path";

/** The numbers of a path as [x, y] pairs, whatever its commands. */
function pathPoints(path: string): [number, number][] {
  const numbers = path.split(/\s+/).filter((token) => !/^[A-Za-z]$/.test(token)).map(Number);
  const points: [number, number][] = [];
  for (let i = 0; i + 1 < numbers.length; i += 2) points.push([numbers[i], numbers[i + 1]]);
  return points;
}

function bounds(path: string) {
  const points = pathPoints(path);
  const xs = points.map(([x]) => x);
  const ys = points.map(([, y]) => y);
  return { left: Math.min(...xs), top: Math.min(...ys), right: Math.max(...xs), bottom: Math.max(...ys) };
}

describe("shapePath", () => {
  it.each([
    ["rect", 200, 100, 10, "M 5 5 L 195 5 L 195 95 L 5 95 Z"],
    ["rect", 200, 100, 0, "M 0 0 L 200 0 L 200 100 L 0 100 Z"],
    ["triangle", 100, 50, 0, "M 50 0 L 100 50 L 0 50 Z"],
    ["line", 220, 60, 3, "M 1.5 58.5 L 218.5 1.5"],
    ["arrow", 100, 100, 0, "M 0 50 L 100 50 M 72 18 L 100 50 L 72 82"],
    ["arrow-left", 100, 100, 0, "M 100 50 L 0 50 M 28 18 L 0 50 L 28 82"],
    ["arrow-double", 100, 100, 0, "M 0 50 L 100 50 M 72 18 L 100 50 L 72 82 M 28 18 L 0 50 L 28 82"],
    ["pentagon", 300, 300, 0, "M 150 0 L 300 114 L 243 300 L 57 300 L 0 114 Z"],
    ["ellipse", 100, 100, 0,
      "M 100 50 C 100 77.6142 77.6142 100 50 100 C 22.3858 100 0 77.6142 0 50 C 0 22.3858 22.3858 0 50 0 C 77.6142 0 100 22.3858 100 50 Z"],
  ])("%s of %i × %i, inset %i", (kind, width, height, inset, expected) => {
    expect(shapePath(kind, width, height, inset)).toBe(expected);
  });

  it("rounds the corners of a small rounded rectangle by half its side, not 14 px", () => {
    const path = shapePath("rounded", 20, 20);
    expect(path.startsWith("M 10 0 L 10 0 C 15.5228 0 20 4.4772 20 10")).toBe(true);
    expect(shapePath("rounded", 220, 160).startsWith("M 14 0 L 206 0 C")).toBe(true);
  });

  it("collapses the drawing box to nothing when the outline is wider than the short side", () => {
    expect(shapePath("rect", 100, 40, 90)).toBe("M 20 20 L 80 20 L 80 20 L 20 20 Z");
    for (const [x, y] of pathPoints(shapePath("star", 30, 30, 500))) expect([x, y]).toEqual([15, 15]);
  });

  it("gives no path for a kind outside the catalogue", () => {
    expect(shapePath("blob", 100, 100)).toBe("");
    expect(shapePath("toString", 100, 100)).toBe("");
  });

  it("draws every kind of the catalogue inside its box, stroke margin included", () => {
    for (const kind of shapeKinds) {
      const path = shapePath(kind, 300, 120, 8);
      expect(path, kind).toMatch(/^M /);
      const box = bounds(path);
      expect(box.left, kind).toBeGreaterThanOrEqual(4);
      expect(box.top, kind).toBeGreaterThanOrEqual(4);
      expect(box.right, kind).toBeLessThanOrEqual(296);
      expect(box.bottom, kind).toBeLessThanOrEqual(116);
    }
  });

  it("draws hearts with absolute M, L, C, Q and Z only, stretched with the box", () => {
    for (const kind of ["heart", "heart-sketch", "heart-arrow", "heart-broken"]) {
      const path = shapePath(kind, 300, 100);
      expect(new Set(path.match(/[A-Za-z]/g)), kind).toSatisfy((letters: Set<string>) =>
        [...letters].every((letter) => "MLCQZ".includes(letter)),
      );
      const wide = bounds(path);
      expect(wide.right - wide.left, kind).toBeGreaterThan(2.5 * (wide.bottom - wide.top));
    }
    // The broken heart is two closed halves; the sketched heart is open and does not meet its start.
    expect(shapePath("heart-broken", 100, 100).match(/Z/g)).toHaveLength(2);
    const sketch = shapePath("heart-sketch", 100, 100);
    const points = pathPoints(sketch);
    expect(sketch).not.toContain("Z");
    expect(points[0]).not.toEqual(points[points.length - 1]);
  });

  it("builds the oval callout from 73 points on its ellipse and the tail", () => {
    const points = pathPoints(shapePath("callout-oval", 100, 100));
    expect(points).toHaveLength(74);
    expect(points[73]).toEqual([10, 100]);
    for (const [x, y] of points.slice(0, 73)) expect(((x - 50) / 50) ** 2 + ((y - 40) / 40) ** 2).toBeCloseTo(1, 3);
  });

  it.each([
    ["star", 10, 21],
    ["star-eight", 16, 31],
  ])("puts the %s's tips at radius 49 and its notches at the inner radius", (kind, count, inner) => {
    const points = pathPoints(shapePath(kind, 100, 100));
    expect(points).toHaveLength(count);
    expect(points[0]).toEqual([50, 1]);
    points.forEach(([x, y], k) => expect(Math.hypot(x - 50, y - 50)).toBeCloseTo(k % 2 === 0 ? 49 : inner, 3));
  });

  it("makes the crescent from the outer disc outside the inner one", () => {
    const points = pathPoints(shapePath("crescent", 100, 100));
    expect(points).toHaveLength(65 + 63);
    for (const [x, y] of points.slice(0, 65)) {
      expect(Math.hypot(x - 50, y - 50)).toBeCloseTo(50, 3);
      expect(Math.hypot(x - 66, y - 38)).toBeGreaterThanOrEqual(42 - 1e-3);
    }
    for (const [x, y] of points.slice(65)) {
      expect(Math.hypot(x - 66, y - 38)).toBeCloseTo(42, 3);
      expect(Math.hypot(x - 50, y - 50)).toBeLessThanOrEqual(50);
    }
    // The outer arc passes the point of the disc farthest from the inner centre.
    expect(points.some(([x, y]) => Math.hypot(x - 10, y - 80) < 3)).toBe(true);
  });
});

describe("shapePaint", () => {
  it.each([
    ["a line without outline: 3 px in its fill", ["line", "#5f5f5f", 0, "#3c3c3c"], { fill: "none", stroke: "#5f5f5f", strokeWidth: 3 }],
    ["a line with outline 5: its border colour", ["line-vertical", "#5f5f5f", 5, "#3c3c3c"], { fill: "none", stroke: "#3c3c3c", strokeWidth: 5 }],
    ["an arrow with outline 0.5: at least 1", ["arrow-left", "#111111", 0.5, "#222222"], { fill: "none", stroke: "#222222", strokeWidth: 1 }],
    ["the sketched heart is a stroke shape", ["heart-sketch", "#d9342b", 4, "#d9342b"], { fill: "none", stroke: "#d9342b", strokeWidth: 4 }],
    ["a filled rectangle", ["rect", "#5f5f5f", 0, "#e3dccf"], { fill: "#5f5f5f", stroke: "#e3dccf", strokeWidth: 0 }],
    ["transparent and no outline: nothing", ["ellipse", "transparent", 0, "#e3dccf"], { fill: "none", stroke: "#e3dccf", strokeWidth: 0 }],
    ["a negative outline counts as none", ["star", "#ff0000", -4, "#000000"], { fill: "#ff0000", stroke: "#000000", strokeWidth: 0 }],
  ] as const)("%s", (_what, [kind, fill, width, colour], expected) => {
    expect(shapePaint(kind, fill, width, colour)).toEqual(expected);
  });

  it("knows the stroke shapes by name", () => {
    const strokes = shapeCatalogue.filter((entry) => isStrokeShape(entry.kind)).map((entry) => entry.kind);
    expect(strokes).toEqual(["line", "line-horizontal", "line-vertical", "arrow", "arrow-left", "arrow-double", "heart-sketch"]);
  });
});

describe("shapeCatalogue", () => {
  it("holds every kind once, in the menu's order, hearts sized by their proportions", () => {
    expect(shapeCatalogue.map((entry) => entry.kind)).toEqual([...shapeKinds]);
    const hearts = Object.fromEntries(shapeCatalogue.filter((e) => e.group === "Hearts").map((e) => [e.kind, [e.width, e.height]]));
    expect(hearts).toEqual({ heart: [169, 150], "heart-sketch": [156, 150], "heart-arrow": [165, 150], "heart-broken": [178, 150] });
  });
});
