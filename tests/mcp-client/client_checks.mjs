// The automation server as a real MCP client meets it: the SDK's Client over its
// Streamable HTTP transport against the server in a process of its own with a scripted
// editor (tests/mcp/mcp_test_host). Prints one line per check and "N passed, N failed".
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import readline from "node:readline";

import { connect, McpError, top } from "./sdk.mjs";

const build = process.env.VARQEL_BUILD_DIR ?? path.join(top, "build");
const hostProgram = path.join(build, "tests", "mcp", "mcp_test_host");

function freePort() {
  return new Promise((resolve) => {
    const server = net.createServer().listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Starts the test host; resolves with its url, token, a way to send it lines and to end it.
async function startHost(answerLimitMs) {
  const config = mkdtempSync(path.join(os.tmpdir(), "varqel-mcp-client-"));
  const child = spawn(hostProgram, [config, String(await freePort()), String(answerLimitMs)], {
    stdio: ["pipe", "pipe", "inherit"],
  });
  const lines = readline.createInterface({ input: child.stdout });
  const next = () => new Promise((resolve, reject) => {
    lines.once("line", resolve);
    child.once("exit", () => reject(new Error("the test host ended")));
  });
  const [, port, token] = (await next()).split(" ");
  return {
    url: `http://127.0.0.1:${port}/mcp`,
    token,
    async send(line) {
      child.stdin.write(line + "\n");
      return next();
    },
    stop() {
      child.stdin.end();
      rmSync(config, { recursive: true, force: true });
    },
  };
}

const checks = [];
const check = (name, body) => checks.push({ name, body });

check("negotiates 2025-06-18 and lists the twelve tools in order", async (host) => {
  const { client, transport } = await connect(host.url, host.token);
  try {
    assert.equal(transport.protocolVersion, "2025-06-18");
    assert.deepEqual(client.getServerVersion(), { name: "varqel", title: "Varqel Multiplatform", version: "4.0.12" });
    assert.match(client.getInstructions(), /^Varqel is a desktop publishing editor/);
    const { tools } = await client.listTools();
    assert.deepEqual(tools.map((tool) => tool.name), [
      "get_document", "set_text", "insert_poem", "format_frame", "add_page", "add_text_frame",
      "delete_frame", "undo", "list_fonts", "render_text_svg", "new_document", "save_document",
    ]);
    assert.deepEqual(tools[7].inputSchema.properties.steps, { type: "integer", minimum: 1, maximum: 50, default: 1 });
    assert.deepEqual(tools[0].annotations, { readOnlyHint: true });
  } finally {
    await client.close();
  }
});

check("tool results: an object as text and structuredContent, a string alone, a refusal as isError", async (host) => {
  const { client } = await connect(host.url, host.token);
  try {
    const object = await client.callTool({ name: "set_text", arguments: { text: "سلام", mode: "append" } });
    assert.equal(object.isError, false);
    assert.deepEqual(object.structuredContent.args, { mode: "append", text: "سلام" });
    assert.equal(object.structuredContent.tool, "set_text");
    assert.equal(object.content[0].text, JSON.stringify(object.structuredContent, null, 2));

    const text = await client.callTool({ name: "list_fonts", arguments: {} });
    assert.deepEqual(text, { content: [{ type: "text", text: "noto-nastaliq" }], isError: false });

    const refused = await client.callTool({ name: "save_document", arguments: {} });
    assert.deepEqual(refused, { content: [{ type: "text", text: "Saving is refused by this editor." }], isError: true });

    // Arguments outside the schema still reach the editor, which judges them.
    const unchecked = await client.callTool({ name: "render_text_svg", arguments: { text: "x", font_size: 1000 } });
    assert.equal(unchecked.structuredContent.args.font_size, 1000);
  } finally {
    await client.close();
  }
});

check("an unknown tool is McpError -32602", async (host) => {
  const { client } = await connect(host.url, host.token);
  try {
    await assert.rejects(client.callTool({ name: "no_such_tool", arguments: {} }), (error) => {
      assert.ok(error instanceof McpError, String(error));
      assert.equal(error.code, -32602);
      assert.match(error.message, /Unknown tool: no_such_tool/);
      return true;
    });
  } finally {
    await client.close();
  }
});

check("a wrong token is refused with 401", async (host) => {
  const wrong = host.token.replace(/^./, (c) => (c === "0" ? "1" : "0"));
  await assert.rejects(connect(host.url, wrong), (error) => {
    assert.equal(error.code, 401, String(error));
    return true;
  });
});

check("after a new token the old one is refused and the new one accepted", async (host) => {
  const old = host.token;
  const [, fresh] = (await host.send("regenerate")).split(" ");
  await assert.rejects(connect(host.url, old), (error) => error.code === 401);
  const { client } = await connect(host.url, fresh);
  await client.ping();
  await client.close();
  host.token = fresh;
});

check("a call the editor does not answer in time fails as a tool result", async (host) => {
  const { client } = await connect(host.url, host.token);
  try {
    const late = await client.callTool({ name: "undo", arguments: {} });
    assert.deepEqual(late, { content: [{ type: "text", text: "The editor did not answer in time." }], isError: true });
  } finally {
    await client.close();
  }
});

const host = await startHost(1500);
let passed = 0;
let failed = 0;
for (const { name, body } of checks) {
  try {
    await body(host);
    console.log(`ok   ${name}`);
    passed += 1;
  } catch (error) {
    console.log(`FAIL ${name}\n${error.stack ?? error}`);
    failed += 1;
  }
}
host.stop();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
