// Tool calls sent all at once through one MCP SDK client, for checks written in other languages:
//   node calls.mjs URL TOKEN CALLS_JSON
// where CALLS_JSON is a list of [tool, arguments]; prints the list of their outcomes in the
// same order, each {"result": …} or {"error": {"code": …, "message": …}}.
import { connect } from "./sdk.mjs";

const [url, token, calls] = process.argv.slice(2);
const outcome = (error) => ({ error: { code: error.code ?? null, message: String(error.message ?? error) } });
try {
  const { client } = await connect(url, token);
  const answers = await Promise.all(
    JSON.parse(calls).map(([name, args]) =>
      client.callTool({ name, arguments: args }).then((result) => ({ result }), outcome),
    ),
  );
  console.log(JSON.stringify(answers));
  await client.close();
} catch (error) {
  console.log(JSON.stringify(outcome(error)));
}
