// The host's tool catalogue tells AI apps the bounds of every numeric argument; the editor's
// readers refuse what lies outside. Both sides are checked here against the catalogue the host
// build writes, one case per bounded argument, through the real handlers.
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { ensureOfflineProfile } from "../documents/files/workspace";
import { useDocumentStore } from "../documents/store";
import { readHostBuildJson } from "../testing/hostBuild";
import { installHostDouble, type HostDouble } from "../testing/hostDouble";
import { answerAutomationCall } from "./listen";

interface ArgumentSchema {
  type: string;
  minimum?: number;
  maximum?: number;
}

interface CatalogueTool {
  name: string;
  inputSchema: { properties: Record<string, ArgumentSchema> };
}


// The arguments a call needs besides the one under test, each well inside its bounds.
const otherArguments: Record<string, Record<string, unknown>> = {
  add_text_frame: { x: 10, y: 10, width: 100, height: 100 },
  render_text_svg: { text: "سلام" },
};

interface BoundCase {
  tool: string;
  key: string;
  minimum?: number;
  maximum?: number;
}

const cases: BoundCase[] = readHostBuildJson<CatalogueTool[]>("mcp/tool_catalogue.json").flatMap((tool) =>
  Object.entries(tool.inputSchema.properties)
    .filter(([, schema]) => schema.minimum !== undefined || schema.maximum !== undefined)
    .map(([key, schema]) => ({ tool: tool.name, key, minimum: schema.minimum, maximum: schema.maximum })),
);

let host: HostDouble;
let nextId = 1;

async function refusal(tool: string, args: Record<string, unknown>): Promise<string> {
  const id = nextId++;
  await answerAutomationCall({ id, tool, args });
  const answer = host.callsOf("mcp_respond").find((call) => call.id === id);
  if (!answer) throw new Error(`no answer to ${tool}`);
  if (answer.ok) throw new Error(`${tool} took ${JSON.stringify(args)}`);
  return String(answer.result);
}

// The readers' sentence names both bounds they hold.
function boundsIn(sentence: string, key: string): [number, number] {
  const match = new RegExp(`^“${key}” must be between (\\S+) and (\\S+)\\.$`).exec(sentence);
  if (!match) throw new Error(`not a bounds refusal: ${sentence}`);
  return [Number(match[1]), Number(match[2])];
}

beforeEach(() => {
  host = installHostDouble();
  ensureOfflineProfile();
  useDocumentStore.getState().newDocument();
});
afterEach(() => host.uninstall());

describe("the editor's readers hold the bounds the catalogue declares", () => {
  it("finds bounded numeric arguments in the catalogue", () => {
    expect(cases).toContainEqual({ tool: "undo", key: "steps", minimum: 1, maximum: 50 });
  });

  it.each(cases)("$tool $key", async ({ tool, key, minimum, maximum }) => {
    const base = otherArguments[tool] ?? {};
    if (minimum !== undefined) {
      const [low, high] = boundsIn(await refusal(tool, { ...base, [key]: minimum - 0.25 }), key);
      expect(low).toBe(minimum);
      if (maximum !== undefined) expect(high).toBe(maximum);
    }
    if (maximum !== undefined) {
      const [low, high] = boundsIn(await refusal(tool, { ...base, [key]: maximum + 0.25 }), key);
      expect(high).toBe(maximum);
      if (minimum !== undefined) expect(low).toBe(minimum);
    }
  });
});
