import { describe, expect, it } from "vitest";
import { parseHexColor } from "./colors";

describe("parseHexColor", () => {
  it.each([
    ["ABC", "#aabbcc"],
    ["#abc", "#aabbcc"],
    ["  #87633E ", "#87633e"],
    ["87633e", "#87633e"],
    ["rgb(255, 0, 16)", "#ff0010"],
    ["RGB(1,2,3)", "#010203"],
    ["rgb(300,0,0)", null],
    ["rgb(1,2)", null],
    ["rgb(1.5,2,3)", null],
    ["#abcd", null],
    ["#ggg", null],
    ["red", null],
    ["transparent", null],
    ["", null],
  ])("%j gives %j", (text, expected) => {
    expect(parseHexColor(text)).toBe(expected);
  });
});
