import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { App } from "./App";
import { attachFileCommands } from "./documents/files/commands";
import { installErrorHandlers } from "./errors";
import { attachDefaultCommands } from "./shell/defaultCommands";
import "./styles.css";

installErrorHandlers();
attachDefaultCommands();
attachFileCommands();

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
