// One tool call through the MCP SDK client, for checks written in other languages:
//   node call.mjs URL TOKEN TOOL [ARGUMENTS_JSON]
// prints {"protocolVersion": …, "result": …} or {"error": {"code": …, "message": …}}.
import { connect } from "./sdk.mjs";

const [url, token, tool, args] = process.argv.slice(2);
try {
  const { client, transport } = await connect(url, token);
  const result = await client.callTool({ name: tool, arguments: args ? JSON.parse(args) : {} });
  console.log(JSON.stringify({ protocolVersion: transport.protocolVersion, result }));
  await client.close();
} catch (error) {
  console.log(JSON.stringify({ error: { code: error.code ?? null, message: String(error.message ?? error) } }));
}
