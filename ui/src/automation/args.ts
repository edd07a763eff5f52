// Readers of a tool call's arguments. The host passes arguments on unchecked, so these are
// the real contract; each failure names the argument in typographic quotes.
import { colorPattern } from "../documents/model";

export type ToolArgs = Record<string, unknown>;

/** A failure of a tool call, answered to the AI app as its sentence. */
export class ToolError extends Error {}

function isMissing(value: unknown): boolean {
  return value === undefined || value === null;
}

function missing(key: string, required: boolean): undefined {
  if (required) throw new ToolError(`“${key}” is required.`);
  return undefined;
}

export function readStringArg(args: ToolArgs, key: string, required: true): string;
export function readStringArg(args: ToolArgs, key: string, required?: boolean): string | undefined;
export function readStringArg(args: ToolArgs, key: string, required = false): string | undefined {
  const value = args[key];
  if (isMissing(value)) return missing(key, required);
  if (typeof value !== "string") throw new ToolError(`“${key}” must be a string.`);
  return value;
}

export function readNumberArg(args: ToolArgs, key: string, min: number, max: number, required: true): number;
export function readNumberArg(args: ToolArgs, key: string, min: number, max: number, required?: boolean): number | undefined;
export function readNumberArg(args: ToolArgs, key: string, min: number, max: number, required = false): number | undefined {
  const value = args[key];
  if (isMissing(value)) return missing(key, required);
  if (typeof value !== "number" || !Number.isFinite(value)) throw new ToolError(`“${key}” must be a number.`);
  if (value < min || value > max) throw new ToolError(`“${key}” must be between ${min} and ${max}.`);
  return value;
}

export function readBooleanArg(args: ToolArgs, key: string): boolean | undefined {
  const value = args[key];
  if (isMissing(value)) return undefined;
  if (typeof value !== "boolean") throw new ToolError(`“${key}” must be true or false.`);
  return value;
}

export function readColourArg(args: ToolArgs, key: string): string | undefined {
  const text = readStringArg(args, key)?.trim();
  if (text === undefined) return undefined;
  if (!colorPattern.test(text)) throw new ToolError(`“${key}” is not a colour (use e.g. #1a1714 or darkred).`);
  return text;
}

/** A string argument that must be one of `choices`; `fallback` when missing. */
export function readChoiceArg<T extends string>(
  args: ToolArgs,
  key: string,
  choices: readonly T[],
  fallback: T,
  refusal: string,
): T {
  const value = readStringArg(args, key);
  if (value === undefined) return fallback;
  if (!(choices as readonly string[]).includes(value)) throw new ToolError(refusal);
  return value as T;
}
