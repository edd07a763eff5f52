// Help ▸ Connect AI Apps (MCP)…: switches the automation server on and off, shows its
// address and access token, makes a new token, moves the port, and gives setup text for
// common AI apps. Its state outlives closing, so the chosen setup tab is kept.
import { useEffect, useRef } from "react";
import { create } from "zustand";
import { buttonClass, defaultButtonClass, DialogFrame } from "../controls/DialogFrame";
import { copyPlainText } from "../editor/clipboard";
import { errorText } from "../errors";
import { host } from "../host/commands";
import type { McpStatus } from "../host/commandTypes";
import { showToast } from "../toast";
import { useViewStore } from "../view/viewStore";
import { hideToken, setupHint, setupTargets, setupText, type SetupTarget } from "./setupText";

interface McpDialogState {
  status: McpStatus | null;
  error: string | null;
  busy: boolean;
  showToken: boolean;
  portText: string;
  setupTarget: SetupTarget;
}

export const useMcpDialogStore = create<McpDialogState>(() => ({
  status: null,
  error: null,
  busy: false,
  showToken: false,
  portText: "",
  setupTarget: "claude-code",
}));

const hiddenToken = "•".repeat(24);
const runningColour = "#1f7a3a";

function applyStatus(status: McpStatus): void {
  useMcpDialogStore.setState({ status, portText: String(status.port), error: status.error });
}

function failureText(error: unknown): string {
  return error instanceof Error ? error.message : errorText(error);
}

export async function refreshOnOpening(): Promise<void> {
  useMcpDialogStore.setState({ showToken: false });
  try {
    applyStatus(await host.mcp_status());
  } catch (error) {
    useMcpDialogStore.setState({ error: failureText(error) });
  }
}

/** Runs a command that changes the server; its failure shows as the alert and the status is read again. */
export async function runServerCommand(command: () => Promise<McpStatus>): Promise<void> {
  useMcpDialogStore.setState({ busy: true });
  try {
    applyStatus(await command());
  } catch (error) {
    useMcpDialogStore.setState({ error: failureText(error) });
    try {
      useMcpDialogStore.setState({ status: await host.mcp_status() });
    } catch {
      // the alert already says what went wrong
    }
  } finally {
    useMcpDialogStore.setState({ busy: false });
  }
}

export async function copyText(text: string, label: string): Promise<void> {
  if (await copyPlainText(text)) showToast(`${label} copied`);
  else showToast("Couldn't copy — select the text and press Ctrl+C", "error");
}

function statusWord(status: McpStatus | null) {
  if (status?.running) {
    return <b style={{ color: runningColour }}>● Running</b>;
  }
  return status?.enabled ? "Not running" : "Off";
}

const codeBox = "rounded border border-neutral-300 bg-white px-2 py-1 font-mono text-[12px]";

function ServerDetails({ status }: { status: McpStatus }) {
  const { busy, showToken, portText, setupTarget } = useMcpDialogStore();
  const text = setupText(setupTarget, status.url, status.token);
  return (
    <>
      <div className="mt-3 grid grid-cols-[auto_1fr] items-center gap-x-3 gap-y-2">
        <span className="text-right text-neutral-500">Address</span>
        <div className="flex min-w-0 gap-2">
          <input
            readOnly
            aria-label="Address"
            className={`${codeBox} min-w-0 flex-1 truncate`}
            value={status.url}
            onClick={(event) => event.currentTarget.select()}
          />
          <button type="button" className={buttonClass} onClick={() => void copyText(status.url, "Address")}>
            Copy
          </button>
        </div>
        <span className="text-right text-neutral-500">Access token</span>
        <div className="flex min-w-0 gap-2">
          <input
            readOnly
            aria-label="Access token"
            className={`${codeBox} min-w-0 flex-1 truncate`}
            value={showToken ? status.token : hiddenToken}
            onClick={(event) => event.currentTarget.select()}
          />
          <button
            type="button"
            className={buttonClass}
            onClick={() => useMcpDialogStore.setState({ showToken: !showToken })}
          >
            {showToken ? "Hide" : "Show"}
          </button>
          <button type="button" className={buttonClass} onClick={() => void copyText(status.token, "Token")}>
            Copy
          </button>
        </div>
        <span />
        <div className="flex items-center gap-2">
          <button
            type="button"
            className={buttonClass}
            disabled={busy}
            title="Make a new token. Apps using the old one are disconnected until you update them."
            onClick={() => void runServerCommand(() => host.mcp_regenerate_token())}
          >
            New Token
          </button>
          <span className="ml-2">Port</span>
          <input
            type="number"
            aria-label="Port"
            min={1024}
            max={65535}
            style={{ width: 80 }}
            value={portText}
            onChange={(event) => useMcpDialogStore.setState({ portText: event.target.value })}
          />
          <button
            type="button"
            className={buttonClass}
            disabled={busy || Number(portText) === status.port}
            onClick={() => void runServerCommand(() => host.mcp_set_port({ port: Number(portText) }))}
          >
            Apply
          </button>
        </div>
      </div>
      <hr className="my-3 border-neutral-200" />
      <div className="flex items-center gap-2">
        <span>Set up in:</span>
        <div role="tablist" aria-label="Set up in" className="flex">
          {setupTargets.map(({ target, label }) => (
            <button
              key={target}
              type="button"
              role="tab"
              aria-selected={target === setupTarget}
              className={`${buttonClass} ${target === setupTarget ? "font-semibold" : ""}`}
              style={target === setupTarget ? { background: "#dcdcdc" } : undefined}
              onClick={() => useMcpDialogStore.setState({ setupTarget: target })}
            >
              {label}
            </button>
          ))}
        </div>
      </div>
      <p className="mt-2 text-neutral-500">{setupHint(setupTarget)}</p>
      <pre
        data-testid="mcp-setup-text"
        className={`${codeBox} mt-1 overflow-auto whitespace-pre-wrap`}
        style={{ maxHeight: 170, wordBreak: "break-all" }}
      >
        {showToken ? text : hideToken(text, status.token)}
      </pre>
      <div className="mt-2">
        <button type="button" className={buttonClass} onClick={() => void copyText(text, "Setup text")}>
          Copy Setup Text
        </button>
      </div>
      <p className="mt-3 text-neutral-500" style={{ fontSize: "11.5px" }}>
        Keep the token private: anyone who has it can change your open document while Varqel is running. Changes
        made by an AI app are shown at the bottom of the window and can be undone with Edit ▸ Undo; you are asked
        before an AI app saves the document.
      </p>
    </>
  );
}

function McpDialogBody({ onClose }: { onClose: () => void }) {
  const { status, error, busy } = useMcpDialogStore();
  const closeButton = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    void refreshOnOpening();
  }, []);
  return (
    <DialogFrame
      title="Connect AI Apps (MCP)"
      onClose={onClose}
      width="min(600px, calc(100vw - 32px))"
      maxWidth="min(600px, calc(100vw - 32px))"
      testId="mcp-dialog"
      initialFocus={closeButton}
    >
      <div className="text-neutral-800" style={{ fontSize: "12.5px", padding: "12px 16px 0", margin: "-14px -16px 0" }}>
        <p>
          Let AI apps such as Claude Desktop, Claude Code or Cursor read and edit the open document through the Model
          Context Protocol. The server only accepts connections from this computer, and only from apps that have the
          access token below.
        </p>
        <div className="mt-3 flex items-center gap-2">
          <label className="flex flex-1 items-center gap-2">
            <input
              type="checkbox"
              checked={status?.enabled ?? false}
              disabled={busy || !status}
              onChange={(event) => {
                const enabled = event.target.checked;
                void runServerCommand(() => host.mcp_set_enabled({ enabled }));
              }}
            />
            Allow AI apps to connect
          </label>
          <span role="status" aria-live="polite" data-testid="mcp-status-word">
            {statusWord(status)}
          </span>
        </div>
        {error && (
          <p role="alert" className="mt-2 text-red-700">
            {error}
          </p>
        )}
        {status?.enabled && <ServerDetails status={status} />}
      </div>
      <div className="dialog-buttons">
        <button type="button" className={defaultButtonClass} ref={closeButton} onClick={onClose}>
          Close
        </button>
      </div>
    </DialogFrame>
  );
}

export function McpDialog() {
  const open = useViewStore((state) => state.mcpOpen);
  const setOpen = useViewStore((state) => state.setMcpOpen);
  return open ? <McpDialogBody onClose={() => setOpen(false)} /> : null;
}
