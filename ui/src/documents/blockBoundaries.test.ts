import { describe, expect, it } from "vitest";
import { nextBlockBoundary, textCutAfter } from "./blockBoundaries";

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

describe("a place inside the text to cut long markup at", () => {
  const long = "<div>" + "x".repeat(20) + "</div>";
  it.each([
    ["inside a paragraph's text", long, 8, 8],
    ["after a tag it lands in", `<div><b style="color: red;">ab</b>cd</div>`, 7, 28],
    ["after a character reference it lands in", "<div>a &amp; b</div>", 8, 12],
    ["after a pair of surrogates it lands between", "<div>a😀b</div>", 7, 8],
    ["the markup's end when no text follows", "<div>ab</div><div><br></div>", 9, 28],
    ["a tag whose quoted attribute holds a bracket", `<div data-x='a>b'>cd</div>`, 5, 18],
  ])("%s", (_name, markup, at, expected) => {
    expect(textCutAfter(markup, at)).toBe(expected);
  });

  it("parses to the beginning of the text, what the cut leaves open closed", () => {
    const markup = `<div dir="ltr">one &amp; <b>two😀three</b> four</div><div>five</div>`;
    for (let at = 0; at < markup.length; at++) {
      const cut = textCutAfter(markup, at)!;
      const whole = document.createElement("div");
      whole.innerHTML = markup;
      const shown = document.createElement("div");
      shown.innerHTML = markup.slice(0, cut);
      expect(whole.textContent!.startsWith(shown.textContent!)).toBe(true);
      expect(shown.textContent).not.toMatch(/[\uD800-\uDBFF]$/);
    }
  });

  it("takes markup it cannot read as none to cut", () => {
    expect(textCutAfter("<div>a</div><!-- x --><div>bcd</div>", 20)).toBeNull();
  });
});
