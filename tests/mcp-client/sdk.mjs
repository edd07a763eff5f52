// The MCP SDK client, loaded from the user interface's dev dependencies.
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";

const top = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..", "..");
const require = createRequire(path.join(top, "ui", "package.json"));

export const { Client } = require("@modelcontextprotocol/sdk/client/index.js");
export const { StreamableHTTPClientTransport } = require("@modelcontextprotocol/sdk/client/streamableHttp.js");
export const { McpError } = require("@modelcontextprotocol/sdk/types.js");
export { top };

// A connected client that presents `token` as its bearer token.
export async function connect(url, token) {
  const client = new Client({ name: "varqel-tests", version: "1.0.0" });
  const transport = new StreamableHTTPClientTransport(new URL(url), {
    requestInit: { headers: { Authorization: `Bearer ${token}` } },
  });
  await client.connect(transport);
  return { client, transport };
}
