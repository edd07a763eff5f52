import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, join } from "node:path";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Frame, Page } from "../../documents/model";
import { useDocumentStore } from "../../documents/store";
import { installHostDouble, uninstallHostDouble, type HostDouble } from "../../testing/hostDouble";
import { useToastStore } from "../../toast";
import { exportFileNames } from "../exportFileNames";
import { exportPagesAs } from "../exportPagesAs";
import { svgNumber, xmlEscape } from "./svgText";
import { pageToVectorSvg } from "./vectorSvg";

describe("names and numbers", () => {
  it.each([
    ["/out/Book.SVG", "svg", 3, ["/out/Book-1.svg", "/out/Book-2.svg", "/out/Book-3.svg"]],
    ["/out/Book.SVG", "svg", 1, ["/out/Book.svg"]],
    ["/out/Book", "gif", 2, ["/out/Book-1.gif", "/out/Book-2.gif"]],
    ["/out/Book.svg.gif", "svg", 1, ["/out/Book.svg.gif.svg"]],
  ])("%s as %s, %i pages", (base, kind, count, names) => {
    expect(exportFileNames(base, kind, count)).toEqual(names);
  });

  it("writes numbers shortest to 3 decimals and escapes attribute text", () => {
    expect([2, 2.5, 0.1254, 1 / 3, -0.0001, 794].map(svgNumber)).toEqual(["2", "2.5", "0.125", "0.333", "0", "794"]);
    expect(xmlEscape(`a&b<c>"d'`)).toBe("a&amp;b&lt;c&gt;&quot;d'");
  });
});

function frame(patch: Partial<Frame>): Frame {
  return {
    id: "f", x: 0, y: 0, width: 100, height: 100, text: "", fontSize: 28, fontKey: "noto-nastaliq", lang: "ur", dir: "rtl",
    bold: false, italic: false, underline: false, align: "right", color: "#000000", lineHeight: 1.7, letterSpacing: 0,
    fill: "transparent", borderWidth: 0, borderColor: "#e3dccf", isPageFrame: false, kind: "text", ...patch,
  };
}

const glyphs = ["M10 10L30 10L30 30Z", "M40 10L60 10L60 30Z"];
const pixel = "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

const testPage: Page = {
  id: "p1",
  width: 794,
  height: 1123,
  frames: [
    frame({ id: "t", x: 50, y: 60.5, width: 600, text: "سلام دنیا", color: "#1a2b3c", fill: "#fff8e0", borderWidth: 2, borderColor: "#a0a0a0" }),
    frame({ id: "plain", x: 20, y: 900, text: "   " }),
    frame({ id: "pic", kind: "image", x: 100, y: 400, width: 200, height: 150, src: pixel, fit: "contain" }),
    frame({ id: "remote", kind: "image", x: 100, y: 600, src: "https://example.com/a.png" }),
  ],
};

let double: HostDouble;
let folder = "";
const written = () => double.callsOf("write_export_file") as { path: string; data: Uint8Array }[];

beforeEach(() => {
  folder = mkdtempSync(join(tmpdir(), "varqel-svg-test-"));
  double = installHostDouble();
  double.answer("layout_text", () => ({
    lines: [{ glyphs: glyphs.map((path, i) => ({ glyph_id: i + 3, cluster: i, pen_x: 10, pen_y: 30, x_offset: 0, y_offset: 0, path })), width: 50, baseline_y: 30 }],
    used_height: 48,
    rtl: true,
  }));
  vi.stubGlobal("fetch", async (url: string) => new Response(readFileSync(`/usr/share/fonts/truetype/noto/${basename(url)}`)));
});

afterEach(() => {
  uninstallHostDouble();
  vi.unstubAllGlobals();
  rmSync(folder, { recursive: true });
});

describe("pageToVectorSvg", () => {
  it("writes a well-formed SVG of boxes, outlines, pictures and the credit mark, with no text or font", async () => {
    const svg = await pageToVectorSvg(testPage);
    const path = join(folder, "page.svg");
    writeFileSync(path, svg);
    execFileSync("xmllint", ["--noout", path]);
    expect(svg.startsWith('<?xml version="1.0" encoding="UTF-8"?>\n<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="794" height="1123" viewBox="0 0 794 1123">\n<rect width="100%" height="100%" fill="#ffffff"/>\n')).toBe(true);
    expect(svg).toContain('<rect x="50" y="60.5" width="600" height="100" fill="#fff8e0" stroke="#a0a0a0" stroke-width="2"/>\n');
    expect(svg).toContain(
      `<g transform="translate(50 60.5)" fill="#1a2b3c" fill-rule="nonzero">\n<path d="${glyphs[0]}"/>\n<path d="${glyphs[1]}"/>\n</g>\n`,
    );
    expect(svg).toContain(
      `<svg x="100" y="400" width="200" height="150">\n<image width="100%" height="100%" preserveAspectRatio="xMidYMid meet" href="${pixel}" xlink:href="${pixel}"/>\n</svg>\n`,
    );
    expect(svg).not.toContain("example.com");
    expect(svg).not.toMatch(/<text|<tspan|@font-face|font-family/);
    expect(svg.endsWith("</svg>\n")).toBe(true);
    // The box, outlines, picture and credit mark are the only groups and paths.
    expect(svg.match(/<g /g)).toHaveLength(2);
  });

  it("draws a shape frame as one path with the shape's paint, stroked with round ends only when outlined", async () => {
    const shapes = (patches: Partial<Frame>[]) =>
      pageToVectorSvg({ ...testPage, frames: patches.map((patch) => frame({ kind: "shape", ...patch })) });
    const svg = await shapes([
      { x: 10, y: 20, width: 200, height: 100, shape: "rect", fill: "#0000ff", borderWidth: 10, borderColor: "#ff0000" },
      { x: 5, y: 5, width: 40, height: 40, fill: "#00ff00" },
    ]);
    expect(svg).toContain(
      '<path transform="translate(10 20)" d="M 5 5 L 195 5 L 195 95 L 5 95 Z" fill="#0000ff" stroke="#ff0000" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>\n',
    );
    expect(svg).toMatch(/<path transform="translate\(5 5\)" d="[^"]+" fill="#00ff00"\/>\n/);
  });
});

describe("Export As SVG on the desktop", () => {
  it("writes one vector file per page through the host under the typed name", async () => {
    double.saveAnswers.push("/home/u/Book.SVG");
    useDocumentStore.setState({ pages: [testPage, { ...testPage, id: "p2" }, { ...testPage, id: "p3" }], fileName: "Book" });
    expect(await exportPagesAs("svg")).toBe(true);
    expect(written().map((file) => file.path)).toEqual(["/home/u/Book-1.svg", "/home/u/Book-2.svg", "/home/u/Book-3.svg"]);
    expect(new TextDecoder().decode(written()[0].data)).toBe(await pageToVectorSvg(testPage));
    expect(useToastStore.getState().text).toBe("Exported 3 files (Book-1.svg …) — scalable outlines.");
  });

  it("writes nothing when the save panel is cancelled", async () => {
    double.saveAnswers.push(null);
    useDocumentStore.setState({ pages: [testPage] });
    expect(await exportPagesAs("svg")).toBe(false);
    expect(written()).toEqual([]);
  });
});
