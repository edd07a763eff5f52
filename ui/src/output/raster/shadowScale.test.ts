import { describe, expect, it } from "vitest";
import { scaleCopiedShadows, scaledTextShadow, shadowsAsFilters } from "./shadowScale";

describe("text shadows scaled for a page picture", () => {
  it.each([
    {
      what: "a glow's three shadows, blurs only",
      computed: "rgb(212, 160, 23) 0px 0px 3.2px, rgb(212, 160, 23) 0px 0px 6.4px, rgba(212, 160, 23, 0.6) 0px 0px 11.52px",
      scale: { offset: 1, blur: 3 },
      scaled: "rgb(212, 160, 23) 0px 0px 9.600000000000001px, rgb(212, 160, 23) 0px 0px 19.200000000000003px, rgba(212, 160, 23, 0.6) 0px 0px 34.56px",
    },
    {
      what: "a shadow to the left and below, offsets and blur",
      computed: "rgba(127, 127, 127, 0.85) -2.4px 4px 8px",
      scale: { offset: 3, blur: 3 },
      scaled: "rgba(127, 127, 127, 0.85) -7.199999999999999px 12px 24px",
    },
    { what: "a colour given by its name, lengths without units", computed: "0 0 4px red", scale: { offset: 3, blur: 2 }, scaled: "0px 0px 8px red" },
    { what: "no shadow", computed: "none", scale: { offset: 3, blur: 3 }, scaled: "none" },
  ])("$what", ({ computed, scale, scaled }) => {
    expect(scaledTextShadow(computed, scale)).toBe(scaled);
  });

  it("gives each shadowed element of the copy its own page element's shadow", () => {
    const page = document.createElement("div");
    page.innerHTML =
      '<div class="frame-toolbar"></div><span style="text-shadow: 1px 2px 3px red">a</span><span style="text-shadow: 0 0 4px blue">b</span>';
    document.body.append(page);
    const copy = page.cloneNode(true) as HTMLElement;
    scaleCopiedShadows(page, copy, { offset: 2, blur: 3 });
    expect([...copy.querySelectorAll("span")].map((span) => span.style.textShadow)).toEqual([
      "2px 4px 9px red",
      "0px 0px 12px blue",
    ]);
    page.remove();
  });
});

describe("text shadows as drop-shadow filters", () => {
  function filteredCopy(markup: string): HTMLElement {
    const page = document.createElement("div");
    page.innerHTML = markup;
    document.body.append(page);
    const copy = page.cloneNode(true) as HTMLElement;
    shadowsAsFilters(page, copy);
    page.remove();
    return copy;
  }

  /** Each text run's filter (or "" without one), in order. */
  function textFilters(copy: HTMLElement): string[] {
    const walker = document.createTreeWalker(copy, NodeFilter.SHOW_TEXT);
    const filters: string[] = [];
    for (let node = walker.nextNode(); node; node = walker.nextNode()) filters.push(node.parentElement!.style.filter);
    return filters;
  }

  it("gives each shadow a filter of half its blur, in order, and takes the text shadow off", () => {
    const copy = filteredCopy('<span style="text-shadow: 0 0 4px gold, 1px 2px 6px red">a</span><span>b</span>');
    const [shadowed, wrapper, plain] = [...copy.querySelectorAll("span")];
    expect(wrapper.style.filter).toBe("drop-shadow(0px 0px 2px gold) drop-shadow(1px 2px 3px red)");
    expect(wrapper.textContent).toBe("a");
    expect(shadowed.style.textShadow).toBe("none");
    expect(plain.getAttribute("style")).toBeNull();
  });

  it("keeps highlights on the shadowed element and inside it out of the filters", () => {
    const copy = filteredCopy(
      '<span style="text-shadow: 0 4px 0 red; background-color: yellow">a <span style="background-color: cyan">b</span> </span>',
    );
    expect(textFilters(copy)).toEqual(["drop-shadow(0px 4px 0px red)", "drop-shadow(0px 4px 0px red)", ""]);
    const filtered = [...copy.querySelectorAll<HTMLElement>("span")].filter((span) => span.style.filter);
    expect(filtered.map((span) => span.textContent)).toEqual(["a ", "b"]);
    for (const highlighted of copy.querySelectorAll<HTMLElement>('[style*="background"]')) expect(highlighted.style.filter).toBe("");
  });

  it("gives the text under a shadow of its own only that shadow", () => {
    const copy = filteredCopy('<span style="text-shadow: 0 4px 0 red">a<span style="text-shadow: 0 0 2px blue">b</span>c</span>');
    expect(textFilters(copy)).toEqual(["drop-shadow(0px 4px 0px red)", "drop-shadow(0px 0px 1px blue)", "drop-shadow(0px 4px 0px red)"]);
  });
});
