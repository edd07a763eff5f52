// The menu lists built from data: recent files, spacing values, poem ornaments and links.
import { openDocument } from "../../documents/files/open";
import { useWorkspaceStore, type RecentFile } from "../../documents/files/workspace";
import { defaultLineHeight } from "../../documents/model";
import { getSelectedTextFrame } from "../../editor/commandConditions";
import { updateSelectedTextFrame } from "../../editor/frameFormat";
import { isDesktop } from "../../hostCalls";
import {
  FeedbackIcon,
  LetterSpacingIcon,
  LineSpacingIcon,
  LinkIcon,
  RecentFilesIcon,
  SpellCheckIcon,
  VideoChannelIcon,
} from "../../icons/colorIcons";
import { getPoemAtCaret, poemHasOrnament, setPoemOrnamentCommand } from "../../typesetting/poetry/commands";
import { poemOrnamentHint, poemOrnaments } from "../../typesetting/poetry/markup";
import { chooseEnglishDictionary } from "../../spelling/commands";
import { englishDictionaries, getEnglishDictionaryId } from "../../spelling/englishWords";
import { maker, makerLinks } from "../maker";
import { openLink } from "../openLink";
import { AppMenuItem, AppSubmenu, MenuCommandItem, MenuSeparator } from "./menuBlocks";

export const recentFilesShown = 10;

export const lineSpacingChoices: readonly { value: number; label: string }[] = [
  { value: 1, label: "1.0 (single)" },
  { value: 1.15, label: "1.15" },
  { value: 1.5, label: "1.5" },
  { value: 1.7, label: "1.7 (default)" },
  { value: 2, label: "2.0 (double)" },
  { value: 2.5, label: "2.5" },
  { value: 3, label: "3.0" },
];

export const letterSpacingChoices: readonly { value: number; label: string }[] = [
  { value: 0, label: "Normal" },
  { value: 1, label: "Wider (1 px)" },
  { value: 2, label: "Widest (2 px)" },
];

const sameValue = (a: number, b: number) => Math.abs(a - b) < 0.001;

/** "Custom…" while the value is one of the listed choices, else "Custom (value unit)…". */
export function customChoiceLabel(value: number, choices: readonly { value: number }[], unit = ""): string {
  return choices.some((choice) => sameValue(choice.value, value)) ? "Custom…" : `Custom (${value}${unit})…`;
}

function recentDate(openedAt: number): string {
  return new Date(openedAt).toLocaleDateString(undefined, { month: "short", day: "numeric" });
}

export function RecentFilesMenu() {
  const recents = useWorkspaceStore((state) => state.recents);
  const shown = recents.slice(0, recentFilesShown);
  const desktop = isDesktop();
  return (
    <AppSubmenu
      label="Recent Files"
      icon={<RecentFilesIcon />}
      hint={shown.length > 0 ? "Re-open a document you used recently" : "Documents you open or save will be listed here"}
      disabled={shown.length === 0}
      contentClassName="menu-recent"
    >
      {shown.map((file: RecentFile, index) => (
        <AppMenuItem
          key={file.path}
          onSelect={() => void openDocument(file.path)}
          shortcut={recentDate(file.openedAt)}
          hint={desktop ? file.path : "Saved in this browser"}
        >
          <span className="menu-recent-name">
            <span className="menu-accel">{index + 1}</span> {file.name}
          </span>
        </AppMenuItem>
      ))}
      <MenuSeparator />
      <AppMenuItem
        onSelect={() => {
          const store = useWorkspaceStore.getState();
          for (const file of store.recents) store.forget(file.path);
        }}
        hint={
          desktop
            ? "Empty the Recent Files list (the files themselves are not deleted)"
            : "Empty the Recent Files list (the documents stay saved in this browser)"
        }
      >
        Clear Recent Files
      </AppMenuItem>
    </AppSubmenu>
  );
}

export function LineSpacingMenu() {
  const frame = getSelectedTextFrame();
  const current = frame?.lineHeight || defaultLineHeight;
  return (
    <AppSubmenu label="Line Spacing" icon={<LineSpacingIcon />} hint="Gap between lines in the selected text box" disabled={!frame}>
      {lineSpacingChoices.map(({ value, label }) => (
        <AppMenuItem
          key={value}
          checked={sameValue(value, current)}
          hint={value === 1.7 ? "The default — leaves room for Nastaliq's tall letters" : `Lines ${value}× the font size apart`}
          onSelect={() => updateSelectedTextFrame({ lineHeight: value })}
        >
          {label}
        </AppMenuItem>
      ))}
      <MenuSeparator />
      <MenuCommandItem id="format.lineSpacingCustom" label={customChoiceLabel(current, lineSpacingChoices)} />
    </AppSubmenu>
  );
}

export function LetterSpacingMenu() {
  const frame = getSelectedTextFrame();
  const current = frame?.letterSpacing || 0;
  return (
    <AppSubmenu label="Letter Spacing" icon={<LetterSpacingIcon />} hint="Space between characters in the selected text box" disabled={!frame}>
      {letterSpacingChoices.map(({ value, label }) => (
        <AppMenuItem
          key={value}
          checked={value === current}
          hint={value === 0 ? "No extra space (recommended for Urdu and Arabic)" : `${value} px between characters`}
          onSelect={() => updateSelectedTextFrame({ letterSpacing: value })}
        >
          {label}
        </AppMenuItem>
      ))}
      <MenuSeparator />
      <MenuCommandItem id="format.letterSpacingCustom" label={customChoiceLabel(current, letterSpacingChoices, " px")} />
    </AppSubmenu>
  );
}

/** Which English dictionary Spell Check uses; Urdu text is always checked as Urdu. */
export function SpellingLanguageMenu() {
  const current = getEnglishDictionaryId();
  return (
    <AppSubmenu
      label="Spelling Language"
      icon={<SpellCheckIcon />}
      hint="Which English spelling Spell Check uses (Urdu is always checked in Urdu text)"
    >
      {englishDictionaries.map(({ id, label, hint }) => (
        <AppMenuItem key={id} checked={id === current} hint={hint} onSelect={() => void chooseEnglishDictionary(id)}>
          {label}
        </AppMenuItem>
      ))}
    </AppSubmenu>
  );
}

export function OrnamentMenu() {
  return (
    <AppSubmenu label="Ornament Between Shers" hint="A small sign after every sher" disabled={getPoemAtCaret() === null}>
      {poemOrnaments.map((ornament) => (
        <AppMenuItem
          key={ornament.id}
          checked={poemHasOrnament(ornament.id)}
          hint={poemOrnamentHint(ornament)}
          onSelect={() => setPoemOrnamentCommand(ornament.id)}
        >
          {ornament.label}
        </AppMenuItem>
      ))}
    </AppSubmenu>
  );
}

export function LinksMenu() {
  return (
    <AppSubmenu label="Links" icon={<LinkIcon />} hint="Websites of the developer — open in your web browser">
      {makerLinks.map((link) => (
        <AppMenuItem
          key={link.address}
          icon={<LinkIcon />}
          hint={`Open ${link.address} in your web browser`}
          onSelect={() => void openLink(link.address)}
        >
          {link.label}
        </AppMenuItem>
      ))}
      <MenuSeparator />
      <AppMenuItem
        icon={<VideoChannelIcon />}
        hint={`Open ${maker.videoChannel} in your web browser`}
        onSelect={() => void openLink(maker.videoChannel)}
      >
        YouTube channel: subscribe
      </AppMenuItem>
    </AppSubmenu>
  );
}

export function FeedbackItem() {
  return (
    <AppMenuItem
      icon={<FeedbackIcon />}
      hint={`Send your comments, ideas or problems — opens ${maker.feedback} in your web browser`}
      onSelect={() => void openLink(maker.feedback)}
    >
      Feedback…
    </AppMenuItem>
  );
}
