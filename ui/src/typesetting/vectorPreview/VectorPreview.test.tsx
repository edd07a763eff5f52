import { readFileSync } from "node:fs";
import { basename } from "node:path";
import { act, cleanup, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createFrame, type Frame } from "../../documents/model";
import type { LayoutResult } from "../../hostCalls";
import { installHostDouble, uninstallHostDouble } from "../../testing/hostDouble";
import { VectorPreview } from "./VectorPreview";

function layoutOf(usedHeight: number, paths: string[]): LayoutResult {
  return {
    lines: [{ glyphs: paths.map((path, i) => ({ glyph_id: i, cluster: i, pen_x: 0, pen_y: 30, x_offset: 0, y_offset: 0, path })), width: 40, baseline_y: 30 }],
    used_height: usedHeight,
    rtl: true,
  };
}

const frame: Frame = { ...createFrame(), text: "سلام", html: "", fontSize: 28, width: 200, height: 100, fontKey: "noto-nastaliq", lineHeight: 1.9, align: "right" };

beforeEach(() => {
  vi.stubGlobal("fetch", async (url: string) => new Response(readFileSync("/usr/share/fonts/truetype/noto/" + basename(url))));
});
afterEach(() => {
  cleanup();
  uninstallHostDouble();
  vi.unstubAllGlobals();
});

describe("VectorPreview", () => {
  it("outside the desktop program only says that it needs it", () => {
    render(<VectorPreview frame={frame} />);
    expect(screen.getByText("Vector rendering needs the Varqel desktop program.").className).toBe("render-hint");
  });

  it("asks the host with the vector PDF's arguments and draws each outline, clipped, with the overflow bar", async () => {
    const double = installHostDouble();
    double.answer("layout_text", () => layoutOf(140, ["M0 0L10 0L10 10Z", "", "M20 0L30 0L30 10Z"]));
    const { container } = render(<VectorPreview frame={frame} />);
    expect(screen.getByText("Shaping…")).toBeTruthy();
    await waitFor(() => expect(container.querySelector("svg.glyph-svg")).not.toBeNull());
    expect(double.callsOf("layout_text")[0]).toMatchObject({
      text: "سلام", fontSize: 28, frameWidth: 200, align: "right", lineHeight: 1.9, pad: 0, top: -3,
    });
    const svg = container.querySelector("svg")!;
    expect(svg.getAttribute("viewBox")).toBe("0 0 200 100");
    expect(svg.querySelector("clipPath")!.id).toBe("frame-clip-200x100");
    expect(Array.from(svg.querySelectorAll("path.glyph-path"), (p) => p.getAttribute("d"))).toEqual(["M0 0L10 0L10 10Z", "M20 0L30 0L30 10Z"]);
    const bar = svg.querySelector("rect.overflow-marker")!;
    expect([bar.getAttribute("y"), bar.getAttribute("height"), bar.getAttribute("width")]).toEqual(["96", "4", "200"]);
  });

  it("shows the host's failure, and ignores an answer overtaken by a newer change", async () => {
    let release: ((v: LayoutResult) => void) | null = null;
    installHostDouble().answer("layout_text", ({ text }) => {
      if (text === "slow") return new Promise<LayoutResult>((resolve) => (release = resolve));
      throw "Failed to parse font (not a valid ttf/otf)";
    });
    const { container, rerender } = render(<VectorPreview frame={{ ...frame, text: "slow" }} />);
    await waitFor(() => expect(release).not.toBeNull());
    rerender(<VectorPreview frame={{ ...frame, text: "bad" }} />);
    await waitFor(() => expect(container.querySelector(".render-error")?.textContent).toBe("Failed to parse font (not a valid ttf/otf)"));
    // The answer's way back ends within the page's microtasks: by the next task it has been
    // taken or dropped, and React has drawn what it set.
    await act(async () => {
      release!(layoutOf(10, ["M0 0L1 1Z"]));
      await new Promise((r) => setTimeout(r, 0));
    });
    expect(container.querySelector("svg")).toBeNull();
  });
});
