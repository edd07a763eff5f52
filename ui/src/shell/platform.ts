// Which platform the editor runs on, decided once when the page loads.
export type Platform = "mac" | "linux" | "windows";

interface NavigatorLike {
  platform?: string;
  userAgent?: string;
  userAgentData?: { platform?: string };
}

export function detectPlatform(nav: NavigatorLike | null = globalThis.navigator ?? null): Platform {
  if (!nav) return "windows";
  const source = [nav.userAgentData?.platform, nav.platform, nav.userAgent].find((text) => !!text) ?? "";
  const text = source.toLowerCase();
  if (["mac", "iphone", "ipad"].some((word) => text.includes(word))) return "mac";
  if (["linux", "x11", "cros"].some((word) => text.includes(word))) return "linux";
  return "windows";
}

export const currentPlatform: Platform = detectPlatform();
export const isMac = currentPlatform === "mac";
