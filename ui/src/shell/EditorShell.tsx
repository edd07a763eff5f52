// The editor's frame: the bars, the canvas of pages, the status bar and every dialog.
import * as Tooltip from "@radix-ui/react-tooltip";
import { McpDialog } from "../automation/McpDialog";
import { NumberPromptDialog } from "../documents/files/NumberPromptDialog";
import { SaveChangesDialog } from "../documents/files/SaveChangesDialog";
import { InsertTableDialog } from "../editor/InsertTableDialog";
import { ParagraphSpacingDialog } from "../editor/ParagraphSpacingDialog";
import { SpellingMenu } from "../spelling/SpellingMenu";
import { FindBar } from "../find/FindBar";
import { KeyboardWindow } from "../keyboard/KeyboardWindow";
import { TextEffectsDialog } from "../typesetting/effects/TextEffectsDialog";
import { FontsManagerDialog } from "../fonts/FontsManagerDialog";
import { PrintDialog } from "../output/print/PrintDialog";
import { MissingFontsBanner } from "../fonts/MissingFontsBanner";
import { PictureExportDialog } from "../output/picture/PictureExportDialog";
import { ToastView } from "../toast";
import { UpdateDialog } from "../updates/UpdateDialog";
import { StatusBar } from "../view/StatusBar";
import { DocumentCanvas } from "./DocumentCanvas";
import { AboutDialog } from "./help/AboutDialog";
import { GettingStartedTour } from "./help/GettingStartedTour";
import { HelpWindow } from "./help/HelpWindow";
import { MenuBar } from "./menus/MenuBar";
import { Toolbar } from "./toolbar/Toolbar";
import { ObjectBar, useObjectBarShown } from "../objectBar/ObjectBar";
import { PageSetupDialog } from "../pageSetup/PageSetupDialog";
import { useViewStore } from "../view/viewStore";
import "./theme.css";
import { useEditorShellEffects } from "./useEditorShellEffects";
import { useWindowTitle } from "./windowTitle";

/** The title follows the unsaved-changes flag without rendering the shell again. */
function WindowTitle() {
  useWindowTitle();
  return null;
}

export function EditorShell() {
  useEditorShellEffects();
  const objectBarShown = useObjectBarShown(useViewStore((state) => state.objectBarOpen));
  return (
    <Tooltip.Provider delayDuration={500} disableHoverableContent>
      <div className="flex h-screen flex-col" dir="ltr" data-testid="editor-shell">
        <a
          href="#document-canvas"
          className="varqel-chrome absolute left-2 top-2 z-[100] -translate-y-20 rounded bg-white px-3 py-1 shadow focus:translate-y-0"
        >
          Skip to document
        </a>
        <WindowTitle />
        <MenuBar />
        <Toolbar />
        {objectBarShown && <ObjectBar />}
        <MissingFontsBanner />
        <FindBar />
        <main id="document-canvas" tabIndex={-1} aria-label="Document canvas" className="min-h-0 flex-1 overflow-auto">
          <DocumentCanvas />
        </main>
        <StatusBar />
        <ToastView />
        <PageSetupDialog />
        <SaveChangesDialog />
        <NumberPromptDialog />
        <SpellingMenu />
        <UpdateDialog />
        <FontsManagerDialog />
        <PrintDialog />
        <PictureExportDialog />
        <KeyboardWindow />
        <AboutDialog />
        <HelpWindow />
        <GettingStartedTour />
        <InsertTableDialog />
        <ParagraphSpacingDialog />
        <TextEffectsDialog />
        <McpDialog />
      </div>
    </Tooltip.Provider>
  );
}
