import { describe, expect, it } from "vitest";
import { compareVersions, fileNameOfUrl, isHttpsUrl, parseUpdateFeed, type SystemFacts } from "./updateFeed";

const source = "https://feeds.example/feed.json";
const appleMac: SystemFacts = { package: "app", osVersion: "14.5", osName: "macOS 14.5", arch: "arm64" };
const intelMac: SystemFacts = { package: "app", osVersion: "10.15", osName: "macOS 10.15", arch: "x64" };
const debian: SystemFacts = { package: "app", osVersion: "12", osName: "Debian GNU/Linux 12 (bookworm)", arch: "x64" };

describe("compareVersions", () => {
  it.each([
    ["v4.0.12", "4.0.12", 0],
    ["4.0.12-beta", "4.0.12", 0],
    ["4.1", "4.0.12", 1],
    ["4.0", "4.0.0", 0],
    ["4.0.12rc", "4.0.11", 1],
    ["x.1", "0.1", 0],
    ["4.0.9", "4.0.10", -1],
    [" V5 ", "4.99", 1],
  ])("%s against %s is %i", (a, b, expected) => expect(compareVersions(a, b)).toBe(expected));
});

describe("addresses", () => {
  it.each([
    ["https://a", true],
    [" HTTPS://a/b ", true],
    ["https://", false],
    ["http://a", false],
    ["https://a b", false],
    ['https://a"b', false],
    ["https://a<b", false],
    [5, false],
  ])("isHttpsUrl(%j) is %s", (value, expected) => expect(isHttpsUrl(value)).toBe(expected));

  it("names a download by the last segment of its path, percent-decoded", () => {
    expect(fileNameOfUrl("https://x/dl/Varqel%20Setup.exe?x=1")).toBe("Varqel Setup.exe");
    expect(fileNameOfUrl("https://x/dl/varqel.AppImage/")).toBe("varqel.AppImage");
    expect(fileNameOfUrl("https://x/")).toBe("https://x/");
    expect(fileNameOfUrl("not an address")).toBe("not an address");
  });
});

describe("parseUpdateFeed", () => {
  it("reads a flat feed on a Mac: newer, labelled by the address's file name", () => {
    const info = parseUpdateFeed(
      JSON.stringify({ version: "4.0.13", macos: "https://x/Varqel-4.0.13.dmg", date: "2026-12-01" }),
      source,
      appleMac,
      "/cfg/VarqelMultiplatform.ini",
      "mac",
    );
    expect(info).toMatchObject({
      current: "4.0.12",
      latest: "4.0.13",
      newer: true,
      downloadUrl: "https://x/Varqel-4.0.13.dmg",
      fileLabel: "Varqel-4.0.13.dmg",
      fileShort: "",
      system: "macOS 14.5 · ARM64 · app",
      configPath: "/cfg/VarqelMultiplatform.ini",
      date: "2026-12-01",
    });
    expect(info.buildLabel).toBeUndefined();
  });

  it("reads a flat feed on Linux and ignores an address that is not https", () => {
    const info = parseUpdateFeed(
      JSON.stringify({ version: "4.0.13", linux: "http://x/varqel.AppImage", page: "ftp://x" }),
      source,
      debian,
      undefined,
      "linux",
    );
    expect(info).toMatchObject({ newer: true, downloadUrl: "", page: "https://downloads.varqel.invalid/varqel/" });
    expect(info.system).toBe("Debian GNU/Linux 12 (bookworm) · app");
  });

  const twoMacBuilds = {
    downloads: [
      { os: "macos", arch: "x64", version: "4.1.0", files: { dmg: "https://x/intel.dmg" } },
      { os: "macos", arch: "universal", version: "4.1.0", files: { dmg: "https://x/universal.dmg" } },
    ],
  };

  it("prefers a native build on an Apple processor and the first of equals elsewhere", () => {
    expect(parseUpdateFeed(JSON.stringify(twoMacBuilds), source, appleMac, undefined, "mac").downloadUrl).toBe(
      "https://x/universal.dmg",
    );
    expect(parseUpdateFeed(JSON.stringify(twoMacBuilds), source, intelMac, undefined, "mac").downloadUrl).toBe(
      "https://x/intel.dmg",
    );
  });

  it("keeps to a build's system range, and without a system version only to a default build", () => {
    const feed = (isDefault: boolean) =>
      JSON.stringify({
        downloads: [
          { os: "macos", version: "5.0", minOs: "11", default: isDefault, files: { dmg: "https://x/new.dmg" } },
        ],
      });
    expect(parseUpdateFeed(feed(false), source, intelMac, undefined, "mac").latest).toBe("");
    expect(parseUpdateFeed(feed(false), source, { arch: "x64" }, undefined, "mac").latest).toBe("");
    const chosen = parseUpdateFeed(feed(true), source, { arch: "x64" }, undefined, "mac");
    expect(chosen).toMatchObject({ latest: "5.0", newer: true, buildLabel: "macOS 11 and newer" });
  });

  it("offers no download for a build that names only a support file", () => {
    const info = parseUpdateFeed(
      JSON.stringify({ downloads: [{ os: "linux", version: "4.0.13", files: { support: "https://x/help.pdf" } }] }),
      source,
      debian,
      undefined,
      "linux",
    );
    expect(info).toMatchObject({ latest: "4.0.13", newer: true, downloadUrl: "", fileLabel: "" });
  });

  it("reads the platforms form with its default processor, preferring the AppImage on Linux", () => {
    const info = parseUpdateFeed(
      JSON.stringify({
        platforms: {
          linux: [
            { arch: "arm64", version: "4.2", label: "Linux build", files: { deb: "https://x/v.deb", appimage: "https://x/v.AppImage" } },
          ],
        },
      }),
      source,
      debian,
      undefined,
      "linux",
    );
    expect(info).toMatchObject({
      latest: "4.2",
      downloadUrl: "https://x/v.AppImage",
      fileLabel: "AppImage",
      fileShort: "AppImage",
      buildLabel: "Linux build",
    });
    const deb = parseUpdateFeed(
      JSON.stringify({ downloads: [{ os: "linux", version: "4.2", files: { deb: "https://x/v.deb", portable: "https://x/v.TAR.GZ" } }] }),
      source,
      { ...debian, package: "deb" },
      undefined,
      "linux",
    );
    expect(deb).toMatchObject({ fileLabel: "Ubuntu / Debian package (.deb)", fileShort: ".deb" });
  });

  it("fails with the feed's own sentences", () => {
    const html = "<!doctype html>" + "x".repeat(200);
    expect(() => parseUpdateFeed(html, source, debian, undefined, "linux")).toThrow(
      `The update file at ${source} is not valid JSON. It starts with: ${html.slice(0, 120)}`,
    );
    expect(() => parseUpdateFeed('{"linux":"https://x/a"}', source, debian, undefined, "linux")).toThrow(
      `The update file at ${source} has no "version".`,
    );
    expect(parseUpdateFeed('\uFEFF{"version":"4.0.12"}', source, debian, undefined, "linux").newer).toBe(false);
  });
});
