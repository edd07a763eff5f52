import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { App } from "./App";
import { attachFileCommands } from "./documents/files/commands";
import { installErrorHandlers } from "./errors";
import { attachImportCommands } from "./imports/commands";
import { attachExportPdfCommand } from "./output/pdf/exportCommand";
import { attachInsertFrameCommands } from "./pages/commands";
import { attachDefaultCommands } from "./shell/defaultCommands";
import { runCommand } from "./shell/registry";
import { attachPoemCommands } from "./typesetting/poetry/commands";
import "./styles.css";

installErrorHandlers();
attachDefaultCommands();
attachFileCommands();
attachInsertFrameCommands();
attachPoemCommands();
attachExportPdfCommand();
attachImportCommands();

// Commands by id for automation and the desktop checks, as the menus run them.
Object.defineProperty(window, "varqelRunCommand", { value: runCommand });

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
