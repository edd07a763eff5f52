// The same text as JSON.stringify(value, null, 2), made much faster for documents: the engine's
// indenting path is slow on long strings (pictures), so the tree is walked here and only the
// leaves go through JSON.stringify, which is fast for them.

function write(value: unknown, indent: string, out: string[]): boolean {
  if (value !== null && typeof value === "object" && typeof (value as { toJSON?: unknown }).toJSON === "function") {
    value = (value as { toJSON: () => unknown }).toJSON();
  }
  if (value === undefined || typeof value === "function" || typeof value === "symbol") return false;
  if (value === null || typeof value !== "object") {
    out.push(JSON.stringify(value));
    return true;
  }
  const inner = indent + "  ";
  if (Array.isArray(value)) {
    if (value.length === 0) {
      out.push("[]");
      return true;
    }
    out.push("[");
    value.forEach((item, index) => {
      out.push(index === 0 ? "\n" + inner : ",\n" + inner);
      if (!write(item, inner, out)) out.push("null");
    });
    out.push("\n" + indent + "]");
    return true;
  }
  let first = true;
  out.push("{");
  for (const [key, item] of Object.entries(value)) {
    const mark = out.length;
    out.push((first ? "\n" : ",\n") + inner + JSON.stringify(key) + ": ");
    if (write(item, inner, out)) first = false;
    else out.length = mark;
  }
  out.push(first ? "}" : "\n" + indent + "}");
  return true;
}

export function indentedJson(value: unknown): string {
  const out: string[] = [];
  write(value, "", out);
  return out.join("");
}
