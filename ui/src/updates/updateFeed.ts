// Reading the update feed and choosing the one download that suits this computer. The feed
// comes in three forms (a downloads list, per-platform records, or flat addresses); every
// address in it must be https, others count as absent.
import type { Platform } from "../shell/platform";
import { appVersion } from "../version";

/** The feed the Web edition reads (the desktop reads its address from the settings file). */
export const updateFeedUrl = "https://downloads.varqel.invalid/varqel/latest.json";
/** Where every download is listed, when the feed names no page of its own. */
export const downloadPageUrl = "https://downloads.varqel.invalid/varqel/";

export type FeedOs = "windows" | "macos" | "linux";
export type FileKind = "installer" | "portable" | "dmg" | "app" | "deb" | "appimage";

export interface FeedDownload {
  os: string;
  arch: string;
  version: string;
  files: [string, string][];
  minOs: string;
  maxOs: string;
  label: string;
  date: string;
  notes: string;
  default: boolean;
}

export interface SystemFacts {
  package?: string;
  osVersion?: string;
  osName?: string;
  arch?: string;
}

export interface UpdateInfo {
  current: string;
  page: string;
  system: string;
  source: string;
  configPath?: string;
  latest: string;
  newer: boolean;
  downloadUrl: string;
  fileLabel: string;
  fileShort: string;
  buildLabel?: string;
  date?: string;
  notes?: string;
}

export const fileKindLabels: Record<FileKind, string> = {
  installer: "Installer (.exe)",
  portable: "Portable",
  dmg: "Disk image (.dmg)",
  app: "App (.zip)",
  deb: "Ubuntu / Debian package (.deb)",
  appimage: "AppImage",
};

const packageNames: Record<string, string> = {
  installer: "installed copy",
  portable: "portable copy",
  app: "app",
  appimage: "AppImage",
  deb: ".deb package",
};

const systemNames: Record<FeedOs, string> = { linux: "Ubuntu", macos: "macOS", windows: "Windows" };
const platformNames: Record<Platform, string> = { mac: "macOS", linux: "Linux", windows: "Windows" };

type Json = unknown;
const isObject = (value: Json): value is Record<string, Json> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** Lenient reading: a string trimmed, a number as its decimal text, anything else empty. */
export function feedString(value: Json): string {
  if (typeof value === "string") return value.trim();
  if (typeof value === "number" && Number.isFinite(value)) return String(value);
  return "";
}

function versionParts(text: string): number[] {
  let version = text.trim();
  if (version.startsWith("v") || version.startsWith("V")) version = version.slice(1);
  version = version.split(/[-+ ]/, 1)[0];
  return version.split(".").map((part) => {
    const digits = /^\d+/.exec(part);
    return digits ? Number(digits[0]) : 0;
  });
}

export function compareVersions(a: string, b: string): -1 | 0 | 1 {
  const left = versionParts(a);
  const right = versionParts(b);
  for (let i = 0; i < Math.max(left.length, right.length); i++) {
    const difference = (left[i] ?? 0) - (right[i] ?? 0);
    if (difference !== 0) return difference > 0 ? 1 : -1;
  }
  return 0;
}

export function isHttpsUrl(value: Json): value is string {
  if (typeof value !== "string") return false;
  const text = value.trim();
  return /^https:\/\/./i.test(text) && !/[\s"'<>]/.test(text);
}

export function normalizeArch(value: Json): string {
  const arch = feedString(value).toLowerCase();
  if (arch === "x64" || arch === "x86_64" || arch === "amd64") return "x64";
  if (arch === "arm64" || arch === "aarch64") return "arm64";
  return arch;
}

function defaultArch(os: string): string {
  return os === "macos" ? "universal" : "x64";
}

function readDownload(value: Record<string, Json>, platformOs?: FeedOs): FeedDownload {
  const os = platformOs ?? feedString(value.os).toLowerCase();
  const files = isObject(value.files)
    ? Object.entries(value.files).map(([kind, address]) => [kind, feedString(address)] as [string, string])
    : [];
  const minOs = feedString(value.minOs);
  const maxOs = feedString(value.maxOs);
  return {
    os,
    arch: platformOs ? defaultArch(os) : normalizeArch(value.arch) || defaultArch(os),
    version: feedString(value.version),
    files,
    minOs,
    maxOs,
    label: feedString(value.label),
    date: feedString(value.date),
    notes: feedString(value.notes),
    default: platformOs ? !minOs && !maxOs : value.default === true,
  };
}

const hasRange = (record: FeedDownload) => !!record.minOs || !!record.maxOs;

export function scoreFeedDownload(record: FeedDownload, os: string, system: SystemFacts): number {
  if (record.os !== os || !record.version) return -1;
  const machine = normalizeArch(system.arch) || "x64";
  let score: number;
  if (record.arch === "universal" || record.arch === machine) score = 2;
  else if (machine === "arm64" && record.arch === "x64" && os !== "linux") score = 1;
  else return -1;
  if (hasRange(record)) {
    const version = feedString(system.osVersion);
    if (!version) return record.default ? score : -1;
    if (record.minOs && compareVersions(version, record.minOs) < 0) return -1;
    if (record.maxOs && compareVersions(version, record.maxOs) > 0) return -1;
  }
  return score;
}

export function pickFeedDownload(records: FeedDownload[], os: string, system: SystemFacts): FeedDownload | null {
  let best: FeedDownload | null = null;
  let bestScore = -1;
  for (const record of records) {
    const score = scoreFeedDownload(record, os, system);
    if (score < 0) continue;
    if (best) {
      const byVersion = compareVersions(record.version, best.version);
      const better =
        byVersion > 0 || (byVersion === 0 && (score > bestScore || (score === bestScore && hasRange(record) && !hasRange(best))));
      if (!better) continue;
    }
    best = record;
    bestScore = score;
  }
  return best;
}

export function preferredFileKinds(platform: Platform, packageKind?: string): FileKind[] {
  if (platform === "windows") return packageKind === "portable" ? ["portable", "installer"] : ["installer", "portable"];
  if (platform === "mac") return ["dmg", "app"];
  return packageKind === "deb" ? ["deb", "appimage", "portable"] : ["appimage", "portable", "deb"];
}

export function fileNameOfUrl(address: string): string {
  try {
    const segments = new URL(address).pathname.split("/").filter((segment) => segment !== "");
    const last = segments[segments.length - 1];
    return last ? decodeURIComponent(last) : address;
  } catch {
    return address;
  }
}

function fileLabelOf(kind: string, address: string): string {
  if (kind === "portable") {
    const lower = address.toLowerCase();
    if (lower.endsWith(".tar.gz")) return "Portable (.tar.gz)";
    if (lower.endsWith(".zip")) return "Portable (.zip)";
    return "Portable";
  }
  return fileKindLabels[kind as FileKind] ?? fileNameOfUrl(address);
}

function feedRecords(feed: Record<string, Json>): FeedDownload[] {
  if (Array.isArray(feed.downloads)) {
    const records = feed.downloads.filter(isObject).map((item) => readDownload(item));
    if (records.length > 0) return records;
  }
  if (isObject(feed.platforms)) {
    const records: FeedDownload[] = [];
    for (const os of ["windows", "macos", "linux"] as FeedOs[]) {
      const entry = feed.platforms[os];
      for (const item of Array.isArray(entry) ? entry : [entry]) if (isObject(item)) records.push(readDownload(item, os));
    }
    return records;
  }
  return [];
}

function buildLabelOf(record: FeedDownload): string | undefined {
  const system = systemNames[record.os as FeedOs] ?? record.os;
  let range = "";
  if (record.minOs && record.maxOs) range = `${system} ${record.minOs} – ${record.maxOs}`;
  else if (record.minOs) range = `${system} ${record.minOs} and newer`;
  else if (record.maxOs) range = `${system} up to ${record.maxOs}`;
  const parts = [record.label || range, record.arch === "arm64" ? "ARM64" : ""].filter((part) => part !== "");
  return parts.length > 0 ? parts.join(", ") : undefined;
}

export function parseUpdateFeed(
  text: string,
  source: string,
  system: SystemFacts,
  configPath: string | undefined,
  platform: Platform,
): UpdateInfo {
  const body = text.startsWith("\uFEFF") ? text.slice(1) : text;
  let feed: Json;
  try {
    feed = JSON.parse(body);
  } catch {
    throw new Error(`The update file at ${source} is not valid JSON. It starts with: ${[...body].slice(0, 120).join("")}`);
  }
  const fields: Record<string, Json> = isObject(feed) ? feed : {};
  const os: FeedOs = platform === "mac" ? "macos" : platform;
  const machine = normalizeArch(system.arch) || "x64";
  const systemLabel = [
    feedString(system.osName) || platformNames[platform],
    machine === "arm64" ? "ARM64" : "",
    packageNames[system.package ?? ""] ?? "",
  ]
    .filter((part) => part !== "")
    .join(" · ");
  const info: UpdateInfo = {
    current: appVersion,
    page: isHttpsUrl(fields.page) ? fields.page.trim() : downloadPageUrl,
    system: systemLabel,
    source,
    ...(configPath ? { configPath } : {}),
    latest: "",
    newer: false,
    downloadUrl: "",
    fileLabel: "",
    fileShort: "",
  };
  const dated = (date: string, notes: string) => ({ ...(date ? { date } : {}), ...(notes ? { notes } : {}) });

  const records = feedRecords(fields);
  if (records.length > 0) {
    const chosen = pickFeedDownload(records, os, system);
    if (!chosen) return info;
    const usable = chosen.files.filter(([kind, address]) => kind !== "support" && isHttpsUrl(address));
    const file =
      preferredFileKinds(platform, system.package)
        .map((kind) => usable.find(([each]) => each === kind))
        .find((entry) => entry !== undefined) ?? usable[0];
    const buildLabel = buildLabelOf(chosen);
    return {
      ...info,
      latest: chosen.version,
      newer: compareVersions(chosen.version, appVersion) > 0,
      downloadUrl: file ? file[1].trim() : "",
      fileLabel: file ? fileLabelOf(file[0], file[1]) : "",
      fileShort: file ? (file[0] === "deb" ? ".deb" : file[0] === "dmg" ? ".dmg" : fileLabelOf(file[0], file[1])) : "",
      ...(buildLabel ? { buildLabel } : {}),
      ...dated(chosen.date, chosen.notes),
    };
  }

  const version = feedString(fields.version);
  if (!version) throw new Error(`The update file at ${source} has no "version".`);
  const candidates = [
    platform === "linux" && system.package === "deb" ? fields.linuxDeb : undefined,
    fields[os],
    ...(platform === "windows" ? [fields.url, fields.download] : []),
  ];
  const address = candidates.find(isHttpsUrl)?.trim() ?? "";
  return {
    ...info,
    latest: version,
    newer: compareVersions(version, appVersion) > 0,
    downloadUrl: address,
    fileLabel: address ? fileNameOfUrl(address) : "",
    fileShort: "",
    ...dated(feedString(fields.date), feedString(fields.notes)),
  };
}
