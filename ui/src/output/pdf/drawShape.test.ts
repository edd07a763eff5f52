// Shape frames in the vector PDF, read back as pixels through poppler.
import { describe, expect, it } from "vitest";
import type { Frame, Page } from "../../documents/model";
import { renderVectorPdf } from "./exportPdf";
import { renderFirstPage, savedPdf } from "./popplerTestKit";

function shape(id: string, patch: Partial<Frame>): Frame {
  return {
    id, x: 0, y: 0, width: 100, height: 100, text: "", fontSize: 28, fontKey: "noto-nastaliq", lang: "ur", dir: "rtl",
    bold: false, italic: false, underline: false, align: "right", color: "#000000", lineHeight: 1.7, letterSpacing: 0,
    fill: "#5f5f5f", borderWidth: 0, borderColor: "#e3dccf", isPageFrame: false, kind: "shape", shape: "rect", ...patch,
  };
}

async function render(frames: Frame[]) {
  const page: Page = { id: "p", width: 600, height: 400, frames };
  const { bytes } = await renderVectorPdf([page], { embedFonts: false });
  return renderFirstPage(savedPdf(bytes));
}

describe("shape frames in the vector PDF", { timeout: 30000 }, () => {
  it("fills and strokes each shape with its own paint, the outline inside the frame", async () => {
    const picture = await render([
      // A blue box with a 10 px red outline drawn inside its 100 × 100 frame.
      shape("box", { x: 20, y: 20, fill: "#0000ff", borderWidth: 10, borderColor: "#ff0000" }),
      // An ellipse leaves its corners empty.
      shape("oval", { x: 150, y: 20, shape: "ellipse", fill: "#00ff00" }),
      // A line without an outline is drawn 3 px wide in its fill colour (bottom left to top right).
      shape("line", { x: 300, y: 20, shape: "line", fill: "#ff00ff", borderColor: "#000000" }),
      // Transparent with no outline draws nothing at all.
      shape("none", { x: 450, y: 20, fill: "transparent" }),
      // An unknown kind saved by another program is drawn as nothing rather than breaking the export.
      shape("strange", { x: 20, y: 200, shape: "blob" as Frame["shape"], fill: "#000000" }),
    ]);
    expect(picture.pixel(70, 70)).toEqual([0, 0, 255]);
    expect(picture.pixel(23, 70)).toEqual([255, 0, 0]);
    expect(picture.pixel(117, 70)).toEqual([255, 0, 0]);
    expect(picture.pixel(121, 70)).toEqual([255, 255, 255]);
    expect(picture.pixel(200, 70)).toEqual([0, 255, 0]);
    expect(picture.pixel(153, 23)).toEqual([255, 255, 255]);
    expect(picture.pixel(350, 70)).toEqual([255, 0, 255]);
    expect(picture.pixel(310, 30)).toEqual([255, 255, 255]);
    for (let x = 450; x < 550; x += 7) for (let y = 20; y < 120; y += 7) expect(picture.pixel(x, y)).toEqual([255, 255, 255]);
    expect(picture.pixel(70, 250)).toEqual([255, 255, 255]);
  });
});
