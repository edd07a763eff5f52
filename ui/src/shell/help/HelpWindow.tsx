// Help ▸ Help Topics…: a window at the right that stays open while the user works, with the
// topics in English or Urdu, a search over both languages and the commands each topic names.
import * as Dialog from "@radix-ui/react-dialog";
import { useEffect, useMemo, useRef, useState } from "react";
import { useDocumentStore } from "../../documents/store";
import { fontFamilyStack } from "../../fonts";
import { CloseIcon } from "../../icons/outline";
import { useViewStore } from "../../view/viewStore";
import { getCommand, isCommandEnabled, runCommand } from "../registry";
import { HelpLines } from "./HelpLines";
import { shortcutsTopicId } from "./helpTopics";
import { filterTopics, shortcutList, shownTopics, type ShownTopic } from "./helpText";
import { loadUrduHelpFont, urduHelpFontKey, useHelpLanguage, type HelpLanguage } from "./helpLanguage";
import { LanguageSwitch } from "./LanguageSwitch";
import "./help.css";

/** Right to left in the Naskh stack for Urdu; nothing special for English. */
export function helpTextProps(lang: HelpLanguage) {
  return lang === "ur" ? { lang: "ur", dir: "rtl" as const, style: { fontFamily: fontFamilyStack(urduHelpFontKey) } } : { lang: "en", dir: "ltr" as const };
}

function ShortcutTable() {
  return (
    <table className="help-shortcuts" dir="ltr">
      <tbody>
        {shortcutList().map((row) => (
          <tr key={row.label + row.keys}>
            <td>{row.label}</td>
            <td>
              <kbd>{row.keys}</kbd>
            </td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

function TopicCommands({ ids }: { ids: readonly string[] }) {
  // Enabled states follow the document and the view while the window is open.
  useDocumentStore();
  useViewStore();
  const commands = ids.flatMap((id) => {
    const command = getCommand(id);
    return command ? [{ id, command }] : [];
  });
  if (commands.length === 0) return null;
  return (
    <div className="help-commands">
      {commands.map(({ id, command }) => (
        <button key={id} type="button" className="dialog-button" title={command.hint} disabled={!isCommandEnabled(id)} onClick={() => runCommand(id)}>
          {command.label}
        </button>
      ))}
    </div>
  );
}

function Article({ topic, lang }: { topic: ShownTopic; lang: HelpLanguage }) {
  const text = helpTextProps(lang);
  return (
    <article className="help-article" aria-label={topic.title[lang]}>
      <h3 {...text}>{topic.title[lang]}</h3>
      {topic.id === shortcutsTopicId ? (
        <ShortcutTable />
      ) : (
        <div className="help-body" {...text}>
          <HelpLines lines={topic.body[lang]} />
        </div>
      )}
      <TopicCommands ids={topic.commands} />
    </article>
  );
}

function HelpContent() {
  const lang = useHelpLanguage((state) => state.lang);
  const wantedTopic = useViewStore((state) => state.helpTopic);
  const close = () => useViewStore.getState().setHelpTopicsOpen(false);
  const [query, setQuery] = useState("");
  const [chosen, setChosen] = useState<string | null>(wantedTopic);
  const search = useRef<HTMLInputElement>(null);
  const topics = useMemo(() => shownTopics(), []);
  const found = filterTopics(topics, query);
  const current = found.find((topic) => topic.id === chosen) ?? found[0];
  const text = helpTextProps(lang);

  useEffect(() => setChosen(wantedTopic), [wantedTopic]);

  return (
    <Dialog.Root open modal={false} onOpenChange={(open) => !open && close()}>
      <Dialog.Portal>
        <Dialog.Content
          className="varqel-chrome help-window"
          data-testid="help-window"
          dir="ltr"
          aria-describedby={undefined}
          onInteractOutside={(event) => event.preventDefault()}
          onOpenAutoFocus={(event) => {
            event.preventDefault();
            search.current?.focus();
          }}
        >
          <div className="dialog-title-strip">
            <Dialog.Title asChild>
              <h2>Help Topics</h2>
            </Dialog.Title>
            <LanguageSwitch />
            <Dialog.Close className="dialog-close" aria-label="Close">
              <CloseIcon size={16} />
            </Dialog.Close>
          </div>
          <div className="help-panes">
            <div className="help-topic-column">
              <input
                ref={search}
                type="search"
                className="help-search"
                aria-label={lang === "ur" ? "تلاش کیجیے…" : "Search help…"}
                placeholder={lang === "ur" ? "تلاش کیجیے…" : "Search help…"}
                value={query}
                onChange={(event) => setQuery(event.target.value)}
                {...text}
              />
              {found.length === 0 ? (
                <p className="help-nothing" {...text}>
                  {lang === "ur" ? "کچھ نہیں ملا" : "Nothing found"}
                </p>
              ) : (
                <ul className="help-topic-list" aria-label="Topics">
                  {found.map((topic) => (
                    <li key={topic.id}>
                      <button
                        type="button"
                        data-topic={topic.id}
                        aria-current={topic === current ? "true" : undefined}
                        onClick={() => setChosen(topic.id)}
                        {...text}
                      >
                        {topic.title[lang]}
                      </button>
                    </li>
                  ))}
                </ul>
              )}
            </div>
            {current && <Article topic={current} lang={lang} />}
          </div>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}

export function HelpWindow() {
  const open = useViewStore((state) => state.helpTopicsOpen);
  useEffect(() => {
    if (open) loadUrduHelpFont();
  }, [open]);
  return open ? <HelpContent /> : null;
}
