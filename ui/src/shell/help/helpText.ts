// Help texts as shown: shortcut placeholders filled from the registry, the shortcut table,
// and the search that finds a topic in either language and either spelling of a letter.
import { CommandRegistry, getCommand } from "../registry";
import { formatShortcut } from "../shortcutKeys";
import { helpTopics, shortcutsTopicId, shortcutsTopicTitle, type Bilingual } from "./helpTopics";

const placeholder = /\{k:([A-Za-z]+\.[A-Za-z]+)\}/g;

/** "{k:file.save}" → "Ctrl+S"; a command without keys shows `noKeys`, an unknown id nothing. */
export function expandShortcutPlaceholders(text: string, noKeys = "—"): string {
  return text.replace(placeholder, (_, id: string) => {
    const command = getCommand(id);
    if (!command) return "";
    return formatShortcut(command.keys) || noKeys;
  });
}

/** The tour shows nothing where a command has no keys. */
export function expandTourPlaceholders(text: string): string {
  return expandShortcutPlaceholders(text, "");
}

/** The ids named by the placeholders of a text, in order. */
export function placeholderIds(text: string): string[] {
  return [...text.matchAll(placeholder)].map((match) => match[1]);
}

export interface ShortcutRow {
  label: string;
  keys: string;
}

export function shortcutList(): ShortcutRow[] {
  const rows: ShortcutRow[] = [];
  for (const command of CommandRegistry.values()) {
    const keys = formatShortcut(command.keys);
    if (keys) rows.push({ label: command.label.replace(/…$/, ""), keys });
  }
  return rows;
}

/** Lower case, no aerab or tatweel, and the Urdu forms of yeh and kaf. */
export function normaliseHelpSearch(text: string): string {
  return text
    .toLowerCase()
    .replace(/[\u064B-\u0670\u0640]/g, "")
    .replace(/\u064A/g, "\u06CC")
    .replace(/\u0643/g, "\u06A9");
}

/** What the help window lists: the twelve topics and the generated shortcuts topic. */
export interface ShownTopic {
  id: string;
  title: Bilingual<string>;
  body: Bilingual<readonly string[]>;
  commands: readonly string[];
}

export function shownTopics(): ShownTopic[] {
  const shortcutLines = shortcutList().map((row) => `${row.label} ${row.keys}`);
  return [
    ...helpTopics,
    { id: shortcutsTopicId, title: shortcutsTopicTitle, body: { en: shortcutLines, ur: shortcutLines }, commands: [] },
  ];
}

function searchText(topic: ShownTopic): string {
  const lines = [topic.title.en, topic.title.ur, ...topic.body.en, ...topic.body.ur];
  return normaliseHelpSearch(lines.map((line) => expandShortcutPlaceholders(line)).join("\n"));
}

export function filterTopics(topics: readonly ShownTopic[], query: string): ShownTopic[] {
  const wanted = normaliseHelpSearch(query).trim();
  if (!wanted) return [...topics];
  return topics.filter((topic) => searchText(topic).includes(wanted));
}
