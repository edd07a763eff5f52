import { act, type ReactNode } from "react";
import { createRoot } from "react-dom/client";
import { afterEach, describe, expect, it, vi } from "vitest";
import { installHostDouble, uninstallHostDouble } from "../testing/hostDouble";
import { ErrorBoundary } from "./ErrorBoundary";

function Broken(): ReactNode {
  throw new Error("The frame has no page.");
}

async function renderBroken(): Promise<HTMLElement> {
  const container = document.body.appendChild(document.createElement("div"));
  vi.spyOn(console, "error").mockImplementation(() => undefined);
  await act(async () => {
    createRoot(container).render(
      <ErrorBoundary>
        <Broken />
      </ErrorBoundary>,
    );
  });
  await act(async () => new Promise((resolve) => setTimeout(resolve, 0)));
  return container;
}

afterEach(() => {
  document.body.replaceChildren();
  vi.restoreAllMocks();
  uninstallHostDouble();
});

describe("the error page", () => {
  it("names the folder of the log the host wrote, and logs under ui-crash", async () => {
    const host = installHostDouble();
    const page = await renderBroken();
    expect(page.textContent).toContain("Something went wrong");
    expect(page.textContent).toContain("The error was written to vqr_error.log in /home/user/.local/share/varqel. Your last auto-saved work");
    expect(page.querySelector("pre")!.textContent).toBe("The frame has no page.");
    expect(page.querySelector("button")!.textContent).toBe("Restart the editor");
    const logged = host.calls.find((call) => call.command === "log_error")!;
    expect(logged.args.source).toBe("ui-crash");
    expect(logged.args.message).toContain("The frame has no page.");
  });

  it("leaves the log out where nothing was logged", async () => {
    const page = await renderBroken();
    expect(page.textContent).not.toContain("vqr_error.log");
    expect(page.textContent).toContain("Your last auto-saved work can be recovered after restarting.");
  });
});
