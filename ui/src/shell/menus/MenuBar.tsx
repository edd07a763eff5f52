// The menu bar drawn by the page: seven menus opened by a click, by pointing while one is open,
// or by Alt with the underlined letter (by physical key, whatever the keyboard layout).
import { useEffect, useState, type ReactNode } from "react";
import { useDocumentStore } from "../../documents/store";
import { useSelectionStore } from "../../editor/selection";
import { isDesktop } from "../../hostCalls";
import {
  ExportIcon,
  ImportIcon,
  NewDocumentIcon,
  RotateRightIcon,
  TextDirectionIcon,
  TransliterateIcon,
  JustifyAllIcon,
  ParagraphSpacingIcon,
} from "../../icons/colorIcons";
import { AlignRightIcon } from "../../icons/lineIcons";
import { ShapeMenu } from "../../shapes/ShapeMenu";
import { useViewStore } from "../../view/viewStore";
import { SymbolsMenu } from "../../keyboard/SymbolsMenu";
import { isTextFrameSelected } from "../../editor/commandConditions";
import {
  FeedbackItem,
  LetterSpacingMenu,
  LineSpacingMenu,
  LinksMenu,
  OrnamentMenu,
  RecentFilesMenu,
  SpellingLanguageMenu,
} from "./dataMenus";
import { AppSubmenu, MenuCommandItem, MenuSeparator, TopMenu } from "./menuBlocks";

export const menuDefinitions = [
  { label: "File", accel: "f" },
  { label: "Edit", accel: "e" },
  { label: "View", accel: "v" },
  { label: "Insert", accel: "i" },
  { label: "Format", accel: "o" },
  { label: "Tools", accel: "t" },
  { label: "Help", accel: "h" },
] as const;

type MenuLabel = (typeof menuDefinitions)[number]["label"];

const items = (...ids: string[]) => ids.map((id) => <MenuCommandItem key={id} id={id} />);

function FileMenu({ desktop }: { desktop: boolean }) {
  return (
    <>
      {items("file.new")}
      <AppSubmenu label="New From Template" icon={<NewDocumentIcon />} hint="Start a new document laid out for poetry">
        {items("file.templateGhazal", "file.templateNazm", "file.templateTarkeeb", "file.templateAzad")}
      </AppSubmenu>
      {items("file.open")}
      {!desktop && items("file.openComputer")}
      <RecentFilesMenu />
      {items("file.close")}
      <MenuSeparator />
      {items("file.save", "file.saveAs")}
      {!desktop && items("file.download")}
      <MenuSeparator />
      <AppSubmenu label="Import" icon={<ImportIcon />} hint="Bring a PDF, InPage or text file into a new document">
        {items("file.importPdf", "file.importInpage", "file.importText")}
      </AppSubmenu>
      <AppSubmenu label="Export" icon={<ExportIcon />} hint="Save the document as PDF, a picture (PNG, JPEG, SVG, GIF) or plain text">
        {items("file.exportPdf", "file.exportPicture", "file.exportSvg", "file.exportGif", "file.exportText")}
      </AppSubmenu>
      <MenuSeparator />
      {items("file.pageSetup", "view.preview", "file.print")}
      {desktop && (
        <>
          <MenuSeparator />
          {items("file.exit")}
        </>
      )}
    </>
  );
}

function EditMenu() {
  return (
    <>
      {items("edit.undo", "edit.redo")}
      <MenuSeparator />
      {items("edit.cut", "edit.copy", "edit.copyAll", "edit.paste", "edit.delete")}
      <MenuSeparator />
      {items("edit.selectAll")}
      <MenuSeparator />
      {items("edit.find", "edit.findNext", "edit.replace")}
    </>
  );
}

function ViewMenu() {
  return (
    <>
      {items("view.zoomIn", "view.zoomOut", "view.actualSize", "view.fitPage", "view.pageWidth")}
      <MenuSeparator />
      {items("view.preview", "view.layoutControls", "view.phonetic")}
    </>
  );
}

function InsertMenu() {
  return (
    <>
      {items("insert.textFrame", "insert.image")}
      <ShapeMenu />
      {items("insert.table")}
      <SymbolsMenu />
      <MenuSeparator />
      {items("insert.page")}
    </>
  );
}

function FormatMenu({ desktop }: { desktop: boolean }) {
  return (
    <>
      {items("format.bold", "format.italic", "format.underline", "format.effects")}
      <MenuSeparator />
      {items("format.fontBigger", "format.fontSmaller")}
      <MenuSeparator />
      <AppSubmenu label="Align" icon={<AlignRightIcon />} hint="Paragraph alignment">
        {items("format.alignRight", "format.alignCenter", "format.alignLeft", "format.justify", "format.justifyAll")}
        <MenuSeparator />
        {items("format.kashida")}
      </AppSubmenu>
      <AppSubmenu label="Paragraph" icon={<ParagraphSpacingIcon />} hint="Lists, indents and spacing">
        {items("format.bullets", "format.numbering")}
        <MenuSeparator />
        {items("format.indent", "format.outdent")}
        <MenuSeparator />
        {items("format.spacing")}
      </AppSubmenu>
      <AppSubmenu label="Poetry" icon={<JustifyAllIcon />} hint="Ghazal and nazm couplets with equal-width misras">
        {items("format.poetryMake")}
        <MenuSeparator />
        {items("format.poetryStacked", "format.poetrySide", "format.poetryBand")}
        <MenuSeparator />
        {items("format.poetryWidthAuto", "format.poetryWidth")}
        <OrnamentMenu />
        {items("format.poetryStanza")}
        <MenuSeparator />
        {items("format.poetryOff")}
      </AppSubmenu>
      <AppSubmenu
        label="Text Direction"
        icon={<TextDirectionIcon />}
        hint="Direction of the text in the selected text box"
        disabled={!isTextFrameSelected()}
      >
        {items("format.dirRtl", "format.dirLtr")}
        <MenuSeparator />
        {items("format.paraRtl", "format.paraLtr")}
      </AppSubmenu>
      <LineSpacingMenu />
      <LetterSpacingMenu />
      <MenuSeparator />
      <AppSubmenu label="Rotate" icon={<RotateRightIcon />} hint="Turn the selected picture, shape or text box">
        {items("format.rotateRight", "format.rotateLeft", "format.rotateReset")}
      </AppSubmenu>
      <MenuSeparator />
      {items("format.clear", "format.removeAerab", "format.removeKashida")}
      {desktop && (
        <>
          <MenuSeparator />
          {items("format.fonts")}
        </>
      )}
    </>
  );
}

function ToolsMenu({ desktop }: { desktop: boolean }) {
  return (
    <>
      {items("tools.spellCheck")}
      <SpellingLanguageMenu />
      <MenuSeparator />
      {items("tools.reverseChars", "tools.reverseWords")}
      <AppSubmenu label="Transliterate Text" icon={<TransliterateIcon />} hint="Change the script of the selected text (or the whole text box)">
        {items("tools.transliterate", "tools.transliterateClassic")}
        <MenuSeparator />
        {items("tools.romanToUrdu")}
      </AppSubmenu>
      <MenuSeparator />
      {items("tools.shrinkPictures")}
      {desktop && (
        <>
          <MenuSeparator />
          {items("tools.openWords", "tools.sendWords")}
        </>
      )}
    </>
  );
}

function HelpMenu({ desktop }: { desktop: boolean }) {
  return (
    <>
      {items("help.topics", "help.tour")}
      <MenuSeparator />
      {items("help.keyboard")}
      <LinksMenu />
      <FeedbackItem />
      <MenuSeparator />
      {desktop && items("help.update", "help.mcp")}
      {items("help.about")}
    </>
  );
}

function menuContent(label: MenuLabel, desktop: boolean): ReactNode {
  switch (label) {
    case "File":
      return <FileMenu desktop={desktop} />;
    case "Edit":
      return <EditMenu />;
    case "View":
      return <ViewMenu />;
    case "Insert":
      return <InsertMenu />;
    case "Format":
      return <FormatMenu desktop={desktop} />;
    case "Tools":
      return <ToolsMenu desktop={desktop} />;
    case "Help":
      return <HelpMenu desktop={desktop} />;
  }
}

/**
 * Keeps an open menu current with everything its enabled and checked states read. A closed
 * bar draws no rows, so it follows nothing and typing never re-renders it.
 */
function useMenuState(open: boolean): void {
  const follow = <T,>(value: T) => (open ? value : null);
  useDocumentStore((state) => follow(state.pages));
  useDocumentStore((state) => follow(`${state.dirty} ${state.past.length} ${state.future.length} ${state.selectedFrameId}`));
  useSelectionStore((state) => follow(state.range));
  useViewStore((state) => follow(`${state.viewMode} ${state.objectBarOpen} ${state.phonetic} ${state.kashida}`));
}

export function MenuBar() {
  const [open, setOpen] = useState<MenuLabel | null>(null);
  useMenuState(open !== null);
  const desktop = isDesktop();

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (!event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
      const match = /^Key([A-Z])$/.exec(event.code);
      const menu = match && menuDefinitions.find((definition) => definition.accel === match[1].toLowerCase());
      if (!menu) return;
      event.preventDefault();
      event.stopPropagation();
      setOpen(menu.label);
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, []);

  return (
    <nav className="app-menubar varqel-chrome" aria-label="Menu bar">
      {menuDefinitions.map(({ label, accel }) => (
        <TopMenu
          key={label}
          label={label}
          accel={accel}
          open={open === label}
          onOpenChange={(isOpen) => setOpen(isOpen ? label : (current) => (current === label ? null : current))}
          onHover={() => setOpen((current) => (current !== null && current !== label ? label : current))}
        >
          {menuContent(label, desktop)}
        </TopMenu>
      ))}
    </nav>
  );
}
