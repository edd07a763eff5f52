import { describe, expect, it } from "vitest";
import { formatKeySpec, formatShortcut, keySpecsForPlatform, matchKeySpec, matchesCommandKeys, type KeyPress } from "./shortcutKeys";
import { detectPlatform } from "./platform";
import { getCommand } from "./registry";

function press(code: string, mods: Partial<KeyPress> = {}, key = ""): KeyPress {
  return { key, code, ctrlKey: false, metaKey: false, altKey: false, shiftKey: false, ...mods };
}

describe("shortcut display", () => {
  it.each([
    ["Mod+Shift+S", "⇧⌘S", "Ctrl+Shift+S"],
    ["Ctrl+Alt+0", "⌃⌥0", "Ctrl+Alt+0"],
    ["Mod+=", "⌘+", "Ctrl++"],
    ["Mod+-", "⌘\u2212", "Ctrl+-"],
    ["Mod+Enter", "⌘↩", "Ctrl+Enter"],
    ["Delete", "⌦", "Del"],
    ["Mod+\\", "⌘\\", "Ctrl+\\"],
    ["Shift+Mod+Alt+b", "⌥⇧⌘B", "Shift+Ctrl+Alt+B"],
    ["F7", "F7", "F7"],
    ["Alt+F4", "⌥F4", "Alt+F4"],
    ["Escape", "Esc", "Esc"],
  ])("%s shows %s on macOS and %s elsewhere", (spec, mac, other) => {
    expect(formatKeySpec(spec, "mac")).toBe(mac);
    expect(formatKeySpec(spec, "linux")).toBe(other);
  });

  it("shows the first spec of the platform, or nothing", () => {
    const redo = getCommand("edit.redo")!.keys;
    expect(formatShortcut(redo, "mac")).toBe("⇧⌘Z");
    expect(formatShortcut(redo, "windows")).toBe("Ctrl+Y");
    expect(formatShortcut(getCommand("file.exit")!.keys, "mac")).toBe("⌘Q");
    expect(formatShortcut(getCommand("file.exit")!.keys, "linux")).toBe("Alt+F4");
    expect(formatShortcut(undefined, "linux")).toBe("");
    expect(keySpecsForPlatform({ mac: "Mod+Q", other: ["Alt+F4"] }, "mac")).toEqual(["Mod+Q"]);
  });
});

describe("shortcut matching", () => {
  it.each([
    ["mac", "Mod+Shift+Z", press("KeyZ", { metaKey: true, shiftKey: true }), true],
    ["mac", "Mod+Z", press("KeyZ", { ctrlKey: true }), false],
    ["mac", "Mod+B", press("KeyB", { metaKey: true }, "ذ"), true],
    ["mac", "Ctrl+Alt+0", press("Digit0", { ctrlKey: true, altKey: true }), true],
    ["mac", "Ctrl+Alt+0", press("Digit0", { altKey: true }), false],
    ["windows", "Alt+0", press("Numpad0", { altKey: true }), false],
    ["windows", "Alt+0", press("Digit0", { altKey: true }), true],
    ["windows", "Mod+1", press("Numpad1", { ctrlKey: true }), true],
    ["linux", "Mod+=", press("Equal", { ctrlKey: true }), true],
    ["linux", "Mod+=", press("NumpadAdd", { ctrlKey: true }), true],
    ["linux", "Mod+=", press("Equal", { ctrlKey: true, shiftKey: true }), false],
    ["linux", "Mod+-", press("NumpadSubtract", { ctrlKey: true }), true],
    ["windows", "Alt+-", press("NumpadSubtract", { altKey: true }), false],
    ["linux", "Mod+S", press("KeyS", { ctrlKey: true, metaKey: true }), false],
    ["linux", "Mod+Shift+.", press("Period", { ctrlKey: true, shiftKey: true }, ">"), true],
    ["linux", "F7", press("F7", {}, "F7"), true],
    ["linux", "Delete", press("Delete", {}, "Delete"), true],
    ["linux", "Mod+Enter", press("Enter", { ctrlKey: true }, "Enter"), true],
  ] as const)("on %s %s against %o is %s", (platform, spec, event, expected) => {
    expect(matchKeySpec(event, spec, platform)).toBe(expected);
  });

  it("matches either redo shortcut on both platforms", () => {
    const redo = getCommand("edit.redo")!.keys;
    expect(matchesCommandKeys(press("KeyY", { metaKey: true }), redo, "mac")).toBe(true);
    expect(matchesCommandKeys(press("KeyZ", { metaKey: true, shiftKey: true }), redo, "mac")).toBe(true);
    expect(matchesCommandKeys(press("KeyY", { ctrlKey: true }), redo, "linux")).toBe(true);
    expect(matchesCommandKeys(press("KeyZ", { ctrlKey: true, shiftKey: true }), redo, "linux")).toBe(true);
    expect(matchesCommandKeys(press("KeyY", { metaKey: true }), redo, "linux")).toBe(false);
  });
});

describe("platform detection", () => {
  it.each([
    [null, "windows"],
    [{ userAgentData: { platform: "macOS" }, platform: "Linux x86_64" }, "mac"],
    [{ platform: "", userAgent: "Mozilla/5.0 (iPad; CPU OS 17_0)" }, "mac"],
    [{ platform: "Linux x86_64" }, "linux"],
    [{ userAgent: "Mozilla/5.0 (X11; CrOS x86_64)" }, "linux"],
    [{ platform: "Win32" }, "windows"],
  ] as const)("%o is %s", (nav, expected) => {
    expect(detectPlatform(nav)).toBe(expected);
  });
});
