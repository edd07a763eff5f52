import { describe, expect, it } from "vitest";
import {
  creditMarkOutline,
  creditMarkPlacement,
  creditMarkSvg,
  creditMarkSvgGroup,
  creditMarkText,
  postCreditMarkPlacement,
} from "./creditMark";

describe("credit mark placement", () => {
  it.each([
    { numbered: false, left: 273.37, right: 520.63 },
    { numbered: true, left: 28, right: 275.26 },
  ])("on A4 (page number: $numbered) spans x $left to $right and y 1086.02 to 1111", ({ numbered, left, right }) => {
    const place = creditMarkPlacement(794, 1123, numbered);
    expect(place.x).toBeCloseTo(left, 2);
    expect(place.x + place.width).toBeCloseTo(right, 2);
    expect(place.top).toBeCloseTo(1086.02, 2);
    expect(place.top + place.height).toBeCloseTo(1111, 2);
    expect(place.originY - place.top).toBeCloseTo(4.4, 2);
  });

  it.each([
    { w: 1080, h: 1080, scale: 270 / 247.26, lowerEdge: 1080 - 12.96 },
    { w: 1200, h: 630, scale: 18.9 / 24.98, lowerEdge: 630 - 7.56 },
    { w: 200, h: 200, scale: 50 / 247.26, lowerEdge: 196 },
  ])("on a $w × $h post it is centred at scale $scale", ({ w, h, scale, lowerEdge }) => {
    const place = postCreditMarkPlacement(w, h);
    expect(place.scale).toBeCloseTo(scale, 6);
    expect(place.left + (247.26 * scale) / 2).toBeCloseTo(w / 2, 6);
    expect(place.originY + 20.58 * scale).toBeCloseTo(lowerEdge, 6);
  });
});

describe("credit mark outline", () => {
  const commands = creditMarkOutline.glyphs.match(/[A-Za-z][^A-Za-z]*/g) ?? [];

  it("is closed outlines of absolute M, L, Q and Z with two decimals at most", () => {
    expect(new Set(commands.map((c) => c[0]))).toEqual(new Set(["M", "L", "Q", "Z"]));
    expect(creditMarkOutline.glyphs.startsWith("M")).toBe(true);
    expect(creditMarkOutline.glyphs.endsWith("Z")).toBe(true);
    expect(creditMarkOutline.glyphs.match(/\d+\.\d{3,}/)).toBeNull();
    // every outline is closed before the next one starts
    commands.forEach((c, i) => {
      if (c[0] === "M" && i > 0) expect(commands[i - 1][0]).toBe("Z");
    });
  });

  it("stays inside its box and leaves the middle dot clear", () => {
    const xs: number[] = [];
    const ys: number[] = [];
    for (const c of commands) {
      const nums = c.slice(1).trim().split(/[\s,]+/).filter(Boolean).map(Number);
      nums.forEach((n, i) => (i % 2 ? ys : xs).push(n));
    }
    expect(Math.min(...xs)).toBeGreaterThanOrEqual(0.7);
    expect(Math.max(...xs)).toBeLessThanOrEqual(246.2);
    expect(Math.min(...ys)).toBeGreaterThanOrEqual(-4.4);
    expect(Math.max(...ys)).toBeLessThanOrEqual(20.58);
    const { cx, r } = creditMarkOutline.dot;
    expect(xs.some((x) => Math.abs(x - cx) < r + 1)).toBe(false);
  });
});

describe("credit mark pictures", () => {
  it("names the product in Latin and Urdu script", () => {
    expect(creditMarkText).toMatch(/^Varqel by .+ · ورقیل .+/);
  });

  it("is a stand-alone SVG picture with the box as view box and the text as title", () => {
    const url = creditMarkSvg();
    expect(url.startsWith("data:image/svg+xml;charset=utf-8,")).toBe(true);
    const svg = new DOMParser().parseFromString(decodeURIComponent(url.split(",").slice(1).join(",")), "image/svg+xml");
    const root = svg.documentElement;
    expect(root.getAttribute("viewBox")).toBe("0 -4.4 247.26 24.98");
    expect(root.querySelector("title")?.textContent).toBe(creditMarkText);
    expect(root.querySelector("path")?.getAttribute("fill")).toBe("#a6a6a6");
    expect(root.querySelector("circle")?.getAttribute("cx")).toBe("141.71");
  });

  it("is one translated 30 % grey group in SVG pages", () => {
    const group = creditMarkSvgGroup(794, 1123, false);
    expect(group.startsWith('<g transform="translate(273.37 1090.42)" fill="rgba(128, 128, 128, 0.3)">')).toBe(true);
    expect(group.endsWith("</g>\n")).toBe(true);
  });
});
