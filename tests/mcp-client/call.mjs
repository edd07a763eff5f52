// One tool call through the MCP SDK client, for checks written in other languages:
//   node call.mjs URL TOKEN TOOL [ARGUMENTS_JSON]
// ARGUMENTS_JSON "-" reads them from standard input (longer than a command line may be).
// prints {"protocolVersion": …, "result": …} or {"error": {"code": …, "message": …}}.
import { readFileSync } from "node:fs";
import { connect } from "./sdk.mjs";

const [url, token, tool, given] = process.argv.slice(2);
const args = given === "-" ? readFileSync(0, "utf8") : given;
try {
  const { client, transport } = await connect(url, token);
  const result = await client.callTool({ name: tool, arguments: args ? JSON.parse(args) : {} });
  console.log(JSON.stringify({ protocolVersion: transport.protocolVersion, result }));
  await client.close();
} catch (error) {
  console.log(JSON.stringify({ error: { code: error.code ?? null, message: String(error.message ?? error) } }));
}
