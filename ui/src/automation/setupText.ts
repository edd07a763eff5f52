// Ready-made setup for the common AI apps, with the server's address and token.
export type SetupTarget = "claude-code" | "claude-desktop" | "other";

export const setupTargets: readonly { target: SetupTarget; label: string }[] = [
  { target: "claude-code", label: "Claude Code" },
  { target: "claude-desktop", label: "Claude Desktop" },
  { target: "other", label: "Other apps" },
];

export function setupHint(target: SetupTarget): string {
  switch (target) {
    case "claude-code":
      return "Run this command once in a terminal:";
    case "claude-desktop":
      return "Add this to claude_desktop_config.json (Settings ▸ Developer ▸ Edit Config), then restart Claude Desktop. Needs Node.js.";
    case "other":
      return "Use these settings in any app that supports MCP over HTTP (Streamable HTTP):";
  }
}

export function setupText(target: SetupTarget, url: string, token: string): string {
  switch (target) {
    case "claude-code":
      return `claude mcp add --transport http varqel ${url} --header "Authorization: Bearer ${token}"`;
    case "claude-desktop":
      return JSON.stringify(
        {
          mcpServers: {
            varqel: {
              command: "npx",
              args: ["-y", "mcp-remote", url, "--header", "Authorization:${AUTH_HEADER}"],
              env: { AUTH_HEADER: `Bearer ${token}` },
            },
          },
        },
        null,
        2,
      );
    case "other":
      return `Type:    Streamable HTTP\nURL:     ${url}\nHeader:  Authorization: Bearer ${token}`;
  }
}

/** The text as shown while the token is hidden: "<token>" wherever the token stands. */
export function hideToken(text: string, token: string): string {
  return token === "" ? text : text.split(token).join("<token>");
}
