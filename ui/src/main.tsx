import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { App } from "./App";
import { attachFileCommands } from "./documents/files/commands";
import { installErrorHandlers } from "./errors";
import { attachFontCommands } from "./fonts/commands";
import { attachExportPdfCommand } from "./output/pdf/exportCommand";
import { attachInsertFrameCommands } from "./pages/commands";
import { attachDefaultCommands } from "./shell/defaultCommands";
import { attachPoemCommands } from "./typesetting/poetry/commands";
import "./styles.css";

installErrorHandlers();
attachDefaultCommands();
attachFileCommands();
attachInsertFrameCommands();
attachPoemCommands();
attachExportPdfCommand();
attachFontCommands();

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
