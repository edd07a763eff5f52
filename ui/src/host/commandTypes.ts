// The shapes the host's commands take and answer, as the page writes and reads them.

export interface DialogFilter {
  name: string;
  extensions: string[];
}

/** One font in the user's fonts folder, as the host lists it. */
export interface UserFontEntry {
  path: string;
  file: string;
  name: string;
  size: number;
  urdu: boolean;
  arabic: boolean;
  latin: boolean;
}

export interface AddFontsResult {
  added: UserFontEntry[];
  /** [label, reason] for every file that was not added. */
  failed: [string, string][];
}

export interface LaunchOptions {
  no_splash?: boolean;
}

export interface InpageImport {
  paragraphs: string[];
  legacy_format: boolean;
}

export interface PrinterEntry {
  name: string;
  is_default: boolean;
}

export interface UserWordLists {
  isam: string[];
  fale: string[];
  namaloom: string[];
  english: string[];
  folder: string;
}

export interface WordUploadResult {
  sent: string[];
  url: string;
}

export interface McpStatus {
  enabled: boolean;
  running: boolean;
  port: number;
  url: string;
  token: string;
  error: string | null;
}

export interface UpdateCheckResult {
  url: string;
  config_path: string | null;
  body: string;
  package: string;
  os_version: string | null;
  os_name: string | null;
  arch: string;
}
