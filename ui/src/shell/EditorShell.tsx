// The editor's frame: the bars, the canvas of pages, the status bar and every dialog.
import * as Tooltip from "@radix-ui/react-tooltip";
import { NumberPromptDialog } from "../documents/files/NumberPromptDialog";
import { SaveChangesDialog } from "../documents/files/SaveChangesDialog";
import { useDocumentStore } from "../documents/store";
import { SpellingMenu } from "../spelling/SpellingMenu";
import { FontsManagerDialog } from "../fonts/FontsManagerDialog";
import { MissingFontsBanner } from "../fonts/MissingFontsBanner";
import { ToastView } from "../toast";
import { UpdateDialog } from "../updates/UpdateDialog";
import { StatusBar } from "../view/StatusBar";
import { DocumentCanvas } from "./DocumentCanvas";
import { MenuBar } from "./menus/MenuBar";
import { Toolbar } from "./toolbar/Toolbar";
import { ObjectBar, useObjectBarShown } from "../objectBar/ObjectBar";
import { PageSetupDialog } from "../pageSetup/PageSetupDialog";
import { useViewStore } from "../view/viewStore";
import "./theme.css";
import { useEditorShellEffects } from "./useEditorShellEffects";
import { useWindowTitle } from "./windowTitle";

export function EditorShell() {
  useEditorShellEffects();
  useWindowTitle();
  const pages = useDocumentStore((state) => state.pages);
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
        <MenuBar />
        <Toolbar />
        {objectBarShown && <ObjectBar />}
        <MissingFontsBanner />
        <main id="document-canvas" tabIndex={-1} aria-label="Document canvas" className="min-h-0 flex-1 overflow-auto">
          <DocumentCanvas pages={pages} />
        </main>
        <StatusBar />
        <ToastView />
        <PageSetupDialog />
        <SaveChangesDialog />
        <NumberPromptDialog />
        <SpellingMenu />
        <UpdateDialog />
        <FontsManagerDialog />
      </div>
    </Tooltip.Provider>
  );
}
