import { describe, expect, it } from "vitest";
import { hideToken, setupText } from "./setupText";

const url = "http://127.0.0.1:47821/mcp";
const token = "ab".repeat(32);

describe("setup texts", () => {
  it.each([
    ["claude-code", `claude mcp add --transport http varqel ${url} --header "Authorization: Bearer ${token}"`],
    ["other", `Type:    Streamable HTTP\nURL:     ${url}\nHeader:  Authorization: Bearer ${token}`],
  ] as const)("%s", (target, text) => {
    expect(setupText(target, url, token)).toBe(text);
  });

  it("gives Claude Desktop two-space JSON that passes the header through mcp-remote", () => {
    const text = setupText("claude-desktop", url, token);
    expect(text.split("\n")[1]).toBe('  "mcpServers": {');
    expect(JSON.parse(text)).toEqual({
      mcpServers: {
        varqel: {
          command: "npx",
          args: ["-y", "mcp-remote", url, "--header", "Authorization:${AUTH_HEADER}"],
          env: { AUTH_HEADER: `Bearer ${token}` },
        },
      },
    });
  });

  it("hides every occurrence of the token, and leaves the text alone when there is none", () => {
    expect(hideToken(`${token} x ${token}`, token)).toBe("<token> x <token>");
    expect(hideToken("Bearer ", "")).toBe("Bearer ");
  });
});
