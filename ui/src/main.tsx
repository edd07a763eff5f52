import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { App } from "./App";
import { attachAutomationCommands } from "./automation/commands";
import { attachFileCommands } from "./documents/files/commands";
import { attachParagraphDialogCommands } from "./editor/dialogCommands";
import { attachEditCommands } from "./editor/editCommands";
import { installErrorHandlers } from "./errors";
import { attachFindCommands } from "./find/commands";
import { attachFontCommands } from "./fonts/commands";
import { attachImportCommands } from "./imports/commands";
import { attachKeyboardCommands } from "./keyboard/commands";
import { attachExportPagesCommands } from "./output/exportPagesAs";
import { attachPrintCommands } from "./output/print/printCommands";
import { attachPictureExportCommand } from "./output/picture/commands";
import { attachInsertFrameCommands } from "./pages/commands";
import { rasterSwitches } from "./output/raster/pageRaster";
import { measuredAhead } from "./output/pdf/lineStartsAhead";
import { isDesktop } from "./hostCalls";
import { attachPageSetupCommand } from "./pageSetup/commands";
import { attachDefaultCommands } from "./shell/defaultCommands";
import { attachHelpCommands } from "./shell/help/commands";
import { isCommandEnabled, runCommand } from "./shell/registry";
import { attachSpellingCommands } from "./spelling/commands";
import { attachTextToolCommands } from "./texttools/commands";
import { attachEffectCommands } from "./typesetting/effects/commands";
import { attachPoemCommands } from "./typesetting/poetry/commands";
import { attachUpdateCommands } from "./updates/commands";
import "./styles.css";

installErrorHandlers();
attachDefaultCommands();
attachEditCommands();
attachFileCommands();
attachInsertFrameCommands();
attachPoemCommands();
attachPrintCommands();
attachExportPagesCommands();
attachPictureExportCommand();
attachSpellingCommands();
attachTextToolCommands();
attachFindCommands();
attachKeyboardCommands();
attachUpdateCommands();
attachAutomationCommands();
attachFontCommands();
attachImportCommands();
attachHelpCommands();
attachParagraphDialogCommands();
attachEffectCommands();
attachPageSetupCommand();
// Any command by its id, as a menu runs it: for driving the editor from outside (WebDriver).
Object.assign(window, { varqelCommands: { run: runCommand, isEnabled: isCommandEnabled } });
// Draws page pictures the fallback way, so a test can compare the two ways in the real web view.
Object.assign(window, { varqelRaster: rasterSwitches });
// Settles once the line starts of the document as it stands are measured ahead of an export
// (the desktop program's: the Web edition measures nothing ahead).
if (isDesktop()) Object.assign(window, { varqelMeasuredAhead: measuredAhead });

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
