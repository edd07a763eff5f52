import { beforeEach, describe, expect, it } from "vitest";
import type { Page } from "../../documents/model";
import { useDocumentStore } from "../../documents/store";
import { getPref, setPrefs } from "../../prefs";
import { isLightBackground } from "./composePicture";
import { pictureBaseName, pictureFileNames } from "./exportPicture";
import {
  clampPictureSide,
  defaultPictureSettings,
  loadPictureExportSettings,
  pictureRenderScale,
  pictureTargetSize,
  savePictureExportPatch,
  savePictureExportSettings,
  type PictureExportSettings,
} from "./pictureSettings";

function page(width: number, height: number): Page {
  return { id: `p-${width}x${height}`, width, height, frames: [] };
}

const settings = (patch: Partial<PictureExportSettings>): PictureExportSettings => ({ ...defaultPictureSettings, ...patch });

beforeEach(() => {
  setPrefs({ pictureExport: undefined });
  useDocumentStore.setState({ pages: [page(794, 1123)] });
});

describe("picture export settings", () => {
  it("open on Square post, trimmed, PNG, white; a document made at a post's size opens on its page size at 1×", () => {
    expect(loadPictureExportSettings()).toEqual(defaultPictureSettings);
    useDocumentStore.setState({ pages: [page(1080, 1080)] });
    expect(loadPictureExportSettings()).toMatchObject({ preset: "page", scale: 1 });
    // a choice the user made is kept
    savePictureExportPatch({ preset: "wide" });
    expect(loadPictureExportSettings().preset).toBe("wide");
  });

  it("read damaged or out-of-range stored values back as usable ones, and never store the pages choice", () => {
    setPrefs({ pictureExport: { preset: "poster", customW: 20000, customH: "tall", scale: 7, allPages: true } });
    expect(loadPictureExportSettings()).toMatchObject({ preset: "square", customW: 8000, customH: 16, scale: 2, allPages: false });
    savePictureExportSettings(settings({ allPages: true, customW: 500 }));
    expect(getPref<Record<string, unknown>>("pictureExport")).not.toHaveProperty("allPages");
    savePictureExportPatch({ customW: 99999 });
    expect(getPref<Record<string, unknown>>("pictureExport")?.customW).toBe(8000);
  });

  it.each([
    [12.4, 16],
    [1000.6, 1001],
    [20000, 8000],
    [Number.NaN, 16],
    [Number.POSITIVE_INFINITY, 16],
  ])("clamp a side of %s px to %s", (side, clamped) => {
    expect(clampPictureSide(side)).toBe(clamped);
  });
});

describe("picture sizes and render scales", () => {
  it.each([
    ["Square post of A4", settings({ preset: "square" }), [794, 1123], { w: 1080, h: 1080 }, 3],
    ["Square post of A4, whole page", settings({ preset: "square", fit: "page" }), [794, 1123], { w: 1080, h: 1080 }, 2],
    ["page size 3× of A4", settings({ preset: "page", scale: 3 }), [794, 1123], { w: 2382, h: 3369 }, 3],
    ["page size 2× of A4", settings({ preset: "page", scale: 2 }), [794, 1123], { w: 1588, h: 2246 }, 2],
    ["Story of a small page", settings({ preset: "story" }), [200, 300], { w: 1080, h: 1920 }, 4],
    ["custom size", settings({ preset: "custom", customW: 30000, customH: 900 }), [794, 1123], { w: 8000, h: 900 }, 4],
    ["Square post of a 10,000 px page", settings({ preset: "square" }), [10000, 600], { w: 1080, h: 1080 }, 0.8],
    ["page size of a 10,000 px page", settings({ preset: "page", scale: 2 }), [600, 10000], { w: 480, h: 8000 }, 0.8],
    ["page size 3× of a 3000 px page", settings({ preset: "page", scale: 3 }), [3000, 1000], { w: 8000, h: 2667 }, 2],
  ] as const)("%s", (_name, chosen, [w, h], size, scale) => {
    expect(pictureTargetSize(chosen, w, h)).toEqual(size);
    expect(pictureRenderScale(chosen, w, h)).toBeCloseTo(scale, 10);
  });
});

describe("picture files", () => {
  it.each([
    ["a/b:c", "a_b_c"],
    ['x\\y*z?"<>|', "x_y_z_____"],
    ["", "Untitled"],
    ["غزل", "غزل"],
  ])("the document %j is offered as %j", (name, base) => {
    expect(pictureBaseName(name)).toBe(base);
  });

  it.each([
    ["/home/u/Report.jpeg", "jpeg", 3, ["/home/u/Report-1.jpg", "/home/u/Report-2.jpg", "/home/u/Report-3.jpg"]],
    ["/home/u/Report.PNG", "png", 1, ["/home/u/Report.png"]],
    ["/home/u/Report", "jpeg", 1, ["/home/u/Report.jpg"]],
    ["/home/u/notes.txt", "png", 2, ["/home/u/notes.txt-1.png", "/home/u/notes.txt-2.png"]],
  ] as const)("%s as %s, %i pictures", (chosen, format, count, names) => {
    expect(pictureFileNames(chosen, format, count)).toEqual(names);
  });

  it.each([
    ["#ffffff", true],
    ["f6efe2", true],
    ["#1f1f1f", false],
    ["#808080", false],
    ["#fff", false],
    ["white", false],
  ])("the background %s is light: %s", (color, light) => {
    expect(isLightBackground(color)).toBe(light);
  });
});
