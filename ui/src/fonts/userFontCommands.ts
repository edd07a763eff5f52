// The page's side of the host's fonts-folder commands (desktop only).
import { open } from "../host/dialog";
import { host } from "../host/commands";
import { requireDesktop } from "../hostCalls";
import { userFontCatalogueEntries, userFontKey, type UserFontEntry } from "./catalogue";
import { refreshUserFonts } from "./loading";
import { useUserFontsStore } from "./userFontsStore";

import type { AddFontsResult } from "../host/commandTypes";

export type { AddFontsResult };

const feature = "Your own fonts";

/** Asks for font files and adds them; null when none were chosen. */
export async function addUserFontsFromDialog(): Promise<AddFontsResult | null> {
  requireDesktop(feature);
  const chosen = await open({
    multiple: true,
    title: "Add fonts",
    filters: [{ name: "Fonts (*.ttf, *.otf)", extensions: ["ttf", "otf", "TTF", "OTF"] }],
  });
  if (!chosen || chosen.length === 0) return null;
  const result = await host.add_user_fonts({ paths: chosen });
  await refreshUserFonts();
  return result;
}

export async function removeUserFont(path: string): Promise<void> {
  requireDesktop(feature);
  await host.remove_user_font({ path });
  await refreshUserFonts();
}

export async function openUserFontsFolder(): Promise<void> {
  requireDesktop(feature);
  await host.open_user_fonts_folder();
}

export async function getUserFontsFolder(): Promise<string> {
  requireDesktop(feature);
  return host.user_fonts_folder();
}

/** "Added: A, B." and one "Not added: {label} — {reason}." line per refused file. */
export function describeAddFontsResult(result: AddFontsResult): string {
  const lines: string[] = [];
  if (result.added.length > 0) lines.push(`Added: ${result.added.map((font) => font.name).join(", ")}.`);
  for (const [label, reason] of result.failed) lines.push(`Not added: ${label} — ${reason}.`);
  return lines.join("\n");
}

/** The catalogue key under which a host record is offered. */
export function catalogueKeyOfUserFont(record: UserFontEntry): string {
  return userFontCatalogueEntries(useUserFontsStore.getState().fonts).find((entry) => entry.userPath === record.path)?.key ?? userFontKey(record.name);
}
