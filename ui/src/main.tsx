import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { App } from "./App";
import { attachFileCommands } from "./documents/files/commands";
import { attachEditCommands } from "./editor/editCommands";
import { installErrorHandlers } from "./errors";
import { attachFontCommands } from "./fonts/commands";
import { attachImportCommands } from "./imports/commands";
import { attachExportPdfCommand } from "./output/pdf/exportCommand";
import { attachInsertFrameCommands } from "./pages/commands";
import { attachPageSetupCommand } from "./pageSetup/commands";
import { attachDefaultCommands } from "./shell/defaultCommands";
import { isCommandEnabled, runCommand } from "./shell/registry";
import { attachSpellingCommands } from "./spelling/commands";
import { attachPoemCommands } from "./typesetting/poetry/commands";
import { attachUpdateCommands } from "./updates/commands";
import "./styles.css";

installErrorHandlers();
attachDefaultCommands();
attachEditCommands();
attachFileCommands();
attachInsertFrameCommands();
attachPoemCommands();
attachExportPdfCommand();
attachSpellingCommands();
attachUpdateCommands();
attachFontCommands();
attachImportCommands();
attachPageSetupCommand();
// Any command by its id, as a menu runs it: for driving the editor from outside (WebDriver).
Object.assign(window, { varqelCommands: { run: runCommand, isEnabled: isCommandEnabled } });

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
