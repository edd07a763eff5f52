// The toolbar under the menu bar: file and edit commands, then the controls that format the
// selected frame or the selected text.
import type { Frame } from "../../documents/model";
import { useDocumentStore } from "../../documents/store";
import { GroupedSelect, type SelectOption } from "../../controls/GroupedSelect";
import { WithTooltip } from "../../controls/WithTooltip";
import { getSelectedTextFrame, hasTextSelection } from "../../editor/commandConditions";
import { setFontSize, updateSelectedTextFrame } from "../../editor/frameFormat";
import { alignParagraphs, type ParagraphAlign } from "../../editor/paragraphs";
import { setHighlightColor, setTextColor } from "../../editor/textFormat";
import { getEditorSelection, useSelectionStore } from "../../editor/selection";
import { showMessage } from "../../documents/files/messages";
import { fallbackFontKey } from "../../fonts";
import { FontPicker } from "../../fonts/FontPicker";
import { commandIcons } from "../../icons/commandIcons";
import { KeyboardIcon, TextEffectsIcon } from "../../icons/colorIcons";
import { AlignCenterIcon, AlignLeftIcon, AlignRightIcon, HighlightIcon, JustifyIcon, LetterStyleIcon, TextColourIcon } from "../../icons/lineIcons";
import { languages, resolveLanguageCode } from "../../languages";
import { getPref, setPrefs } from "../../prefs";
import { useViewStore } from "../../view/viewStore";
import { useState } from "react";
import { commandTooltip } from "../commandTooltip";
import { runCommand } from "../registry";
import { ColourSplitButton } from "./ColourSplitButton";
import { FontSizeBox } from "./FontSizeBox";
import { keepFocus, ToolbarCommandButton, ToolbarSeparator, ToolbarToggle } from "./toolbarButtons";

export const defaultTextColour = "#c00000";
export const defaultHighlightColour = "#ffff00";
export const highlightNeedsSelectionMessage = "Select some text first, then choose a highlight colour.";

export const languageOptions: readonly SelectOption[] = languages.map((language) => ({
  value: language.code,
  label: language.code === "en" ? language.label : `${language.label} · ${language.nativeLabel}`,
  group: language.dir === "rtl" ? "Right-to-left" : "Left-to-right",
}));

export const alignButtons: readonly { align: ParagraphAlign; id: string; Icon: typeof AlignRightIcon }[] = [
  { align: "right", id: "format.alignRight", Icon: AlignRightIcon },
  { align: "center", id: "format.alignCenter", Icon: AlignCenterIcon },
  { align: "left", id: "format.alignLeft", Icon: AlignLeftIcon },
  { align: "justify", id: "format.justify", Icon: JustifyIcon },
];

const styleToggles = [
  { field: "bold", id: "format.bold", letter: "B" },
  { field: "italic", id: "format.italic", letter: "I" },
  { field: "underline", id: "format.underline", letter: "U" },
] as const;

function storedColour(key: string, fallback: string): string {
  const value = getPref<unknown>(key);
  return typeof value === "string" && value !== "" ? value : fallback;
}

function alignSelection(align: ParagraphAlign): void {
  if (getEditorSelection() && alignParagraphs(align)) return;
  updateSelectedTextFrame({ align });
}

function frameFields(frame: Frame | null | undefined): string {
  if (!frame) return "";
  const { kind, isPageFrame, lang, fontKey, fontSize, bold, italic, underline, rotation } = frame;
  return JSON.stringify([kind, isPageFrame, lang, fontKey, fontSize, bold, italic, underline, rotation]);
}

/**
 * Keeps the toolbar current with what its enabled and pressed states read: the selected frame's
 * fields, not its text, so typing re-renders the bar only when a state it shows changes.
 */
function useToolbarState(): Frame | null {
  useDocumentStore((state) => `${state.dirty} ${state.past.length > 0} ${state.future.length > 0} ${state.selectedFrameId}`);
  useDocumentStore((state) => frameFields(state.getSelectedFrame()?.frame));
  useSelectionStore((state) => `${state.frameId} ${state.hasText}`);
  useViewStore((state) => state.viewMode);
  return getSelectedTextFrame();
}

export function Toolbar() {
  const frame = useToolbarState();
  const [textColour, setTextColour] = useState(() => storedColour("textColor", defaultTextColour));
  const [highlight, setHighlight] = useState(() => storedColour("highlightColor", defaultHighlightColour));
  const noText = frame === null;
  const language = resolveLanguageCode(frame?.lang ?? getPref<string>("lang"));

  const applyTextColour = (colour: string) => {
    setTextColour(colour);
    setPrefs({ textColor: colour });
    if (hasTextSelection()) setTextColor(colour);
    else updateSelectedTextFrame({ color: colour });
  };
  const applyHighlight = (colour: string) => {
    if (colour !== "transparent") {
      setHighlight(colour);
      setPrefs({ highlightColor: colour });
    }
    if (!setHighlightColor(colour)) void showMessage(highlightNeedsSelectionMessage);
  };

  return (
    <div className="app-toolbar varqel-chrome" role="toolbar" aria-label="Toolbar">
      {(["file.new", "file.open", "file.save", "file.print"] as const).map((id) => (
        <ToolbarCommandButton key={id} id={id} icon={commandIcons[id]} iconSize={17} />
      ))}
      <ToolbarSeparator />
      {(["edit.cut", "edit.copy", "edit.copyAll", "edit.paste", "edit.delete"] as const).map((id) => (
        <ToolbarCommandButton key={id} id={id} icon={commandIcons[id]} />
      ))}
      <ToolbarSeparator />
      <ToolbarCommandButton id="edit.undo" icon={commandIcons["edit.undo"]} />
      <ToolbarCommandButton id="edit.redo" icon={commandIcons["edit.redo"]} />
      <ToolbarSeparator />
      <WithTooltip label="Typing language (keyboard) of the selected frame — changes only what the keys type, not the font or direction">
      <span data-tour="language">
        <GroupedSelect
          className="tb-language"
          ariaLabel="Typing language"
          value={language}
          options={languageOptions}
          disabled={noText}
          onChange={(lang) => {
            updateSelectedTextFrame({ lang });
            setPrefs({ lang });
          }}
        />
      </span>
      </WithTooltip>
      <WithTooltip label="Font of the selected frame — point at a font in the list to preview it">
      <span data-tour="font">
        <FontPicker
          className="tb-font"
          value={frame?.fontKey ?? fallbackFontKey}
          lang={frame?.lang}
          disabled={noText}
          onChange={(fontKey) => {
            updateSelectedTextFrame({ fontKey });
            setPrefs({ fontKey });
          }}
          onManage={() => runCommand("format.fonts")}
        />
      </span>
      </WithTooltip>
      <FontSizeBox value={frame?.fontSize ?? 32} disabled={noText} onChange={setFontSize} />
      <ToolbarSeparator />
      <span className="tb-group" onMouseDown={keepFocus}>
        {styleToggles.map(({ field, id, letter }) => (
          <ToolbarToggle key={id} active={!!frame?.[field]} disabled={noText} tipText={commandTooltip(id)} onClick={() => runCommand(id)}>
            <LetterStyleIcon letter={letter} bold={field === "bold"} italic={field === "italic"} underline={field === "underline"} />
          </ToolbarToggle>
        ))}
      </span>
      <ColourSplitButton
        icon={(colour) => <TextColourIcon colour={colour} />}
        value={textColour}
        label="Text colour"
        applyTip="Text colour — colours the selected text (or the whole frame when nothing is selected)"
        disabled={noText}
        onApply={applyTextColour}
      />
      <ColourSplitButton
        icon={(colour) => <HighlightIcon colour={colour} />}
        value={highlight}
        label="Highlight colour"
        applyTip="Highlight — marks the selected text with a background colour"
        allowNone
        noneLabel="No highlight"
        disabled={noText}
        onApply={applyHighlight}
      />
      <ToolbarCommandButton id="format.effects" icon={TextEffectsIcon} />
      <ToolbarSeparator />
      <span className="tb-group" data-tour="align">
        {alignButtons.map(({ align, id, Icon }) => (
          <ToolbarToggle key={id} active={false} disabled={noText} tipText={commandTooltip(id)} onClick={() => alignSelection(align)}>
            <Icon />
          </ToolbarToggle>
        ))}
      </span>
      <span className="tb-spring" />
      <ToolbarCommandButton id="help.keyboard" icon={KeyboardIcon} iconSize={20} />
    </div>
  );
}
