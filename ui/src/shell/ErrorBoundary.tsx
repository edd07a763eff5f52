// A rendering failure anywhere below replaces the editor with a plain page that logs the
// error and offers a restart.
import { Component, type ErrorInfo, type ReactNode } from "react";
import { logError } from "../errors";

interface ErrorBoundaryState {
  error: Error | null;
  /** The error log's folder once logging answered; null when nothing was logged. */
  logFolder: string | null;
}

export class ErrorBoundary extends Component<{ children: ReactNode }, ErrorBoundaryState> {
  state: ErrorBoundaryState = { error: null, logFolder: null };

  static getDerivedStateFromError(error: Error): Partial<ErrorBoundaryState> {
    return { error };
  }

  componentDidCatch(error: Error, info: ErrorInfo): void {
    const details = `${error.stack ?? error.message}\n${info.componentStack ?? ""}`;
    void logError("ui-crash", details).then((logPath) => {
      if (logPath) this.setState({ logFolder: logPath.replace(/[/\\]vqr_error\.log$/i, "") });
    });
  }

  render(): ReactNode {
    const { error, logFolder } = this.state;
    if (!error) return this.props.children;
    return (
      <div dir="ltr" style={{ padding: 32, fontFamily: "Segoe UI, sans-serif", color: "#1f1f1f" }}>
        <h1 style={{ fontSize: 18 }}>Something went wrong</h1>
        <p style={{ fontSize: 13 }}>
          {logFolder && (
            <>
              The error was written to <b>vqr_error.log</b> in {logFolder}.{" "}
            </>
          )}
          Your last auto-saved work can be recovered after restarting.
        </p>
        <pre style={{ fontSize: 12, whiteSpace: "pre-wrap", background: "#f3f3f3", padding: 12 }}>{error.message}</pre>
        <button onClick={() => window.location.reload()}>Restart the editor</button>
      </div>
    );
  }
}
