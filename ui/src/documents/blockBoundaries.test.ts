import { describe, expect, it } from "vitest";
import { nextBlockBoundary } from "./blockBoundaries";

/** Every piece the markup is cut into, taking at least `minChars` a piece. */
function pieces(markup: string, minChars: number): string[] | null {
  const out: string[] = [];
  for (let from = 0; from < markup.length; ) {
    const end = nextBlockBoundary(markup, from, minChars);
    if (end === null) return null;
    out.push(markup.slice(from, end));
    from = end;
  }
  return out;
}

describe("block boundaries of frame markup", () => {
  it.each([
    ["plain lines", "<div>a</div><div><br></div><div>b</div>", ["<div>a</div>", "<div><br></div>", "<div>b</div>"]],
    [
      "attributes with quotes and brackets",
      `<div style="text-align: center;" data-x='a>b'>x</div><p dir="rtl">y</p>`,
      [`<div style="text-align: center;" data-x='a>b'>x</div>`, `<p dir="rtl">y</p>`],
    ],
    ["loose text stays with the block before it", "<div>a</div>loose <b>x</b><div>b</div>", ["<div>a</div>loose <b>x</b>", "<div>b</div>"]],
    ["lists and tables are cut before, never inside", "<ul><li><div>a</div></li></ul><table><tbody><tr><td>b</td></tr></tbody></table>", [
      "<ul><li><div>a</div></li></ul>",
      "<table><tbody><tr><td>b</td></tr></tbody></table>",
    ]],
    [
      "a div holding blocks is no place to cut before, nor is a poem",
      "<div>a</div><div><div>b</div>c</div><div data-varqel-poem=\"\"><div>m</div></div><div>d</div>",
      ["<div>a</div><div><div>b</div>c</div><div data-varqel-poem=\"\"><div>m</div></div>", "<div>d</div>"],
    ],
  ])("%s", (_name, markup, expected) => {
    expect(pieces(markup, 1)).toEqual(expected);
    expect(pieces(markup, 1)!.join("")).toBe(markup);
  });

  it("takes at least the characters asked for, and the rest when no block follows", () => {
    const markup = "<div>aaaa</div><div>bbbb</div><div>cccc</div>";
    expect(nextBlockBoundary(markup, 0, 16)).toBe(30);
    expect(nextBlockBoundary(markup, 15, 20)).toBe(markup.length);
  });

  it.each([
    ["a comment", "<div>a</div><!-- x --><div>b</div>"],
    ["a script", "<div>a</div><script>1</script><div>b</div>"],
    ["misnested tags", "<div><b>a</div></b><div>b</div>"],
    ["an unclosed element", "<div>a</div><div>b"],
    ["a bare less-than sign", "<div>a < b</div><div>c</div>"],
    ["an unquoted attribute", "<div dir=rtl>a</div><div>b</div>"],
    ["a self-closing div", "<div/><div>b</div>"],
  ])("takes %s as markup it cannot cut", (_name, markup) => {
    expect(pieces(markup, 1)).toBeNull();
  });
});
