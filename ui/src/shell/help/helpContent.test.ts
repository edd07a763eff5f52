// The help and tour texts against what the window promises: every topic's lines and bullets in
// both languages, the Urdu saying the same line for line, and every id a real command.
import { describe, expect, it } from "vitest";
import { getCommand } from "../registry";
import { helpTopics } from "./helpTopics";
import { placeholderIds } from "./helpText";
import { tourSteps } from "./tourSteps";

// id: [lines, bullets, command buttons]
const expected: Record<string, [number, number, string[]]> = {
  start: [6, 4, ["help.tour"]],
  typing: [6, 5, ["help.keyboard", "view.phonetic"]],
  fonts: [8, 7, ["format.effects", "format.fonts"]],
  align: [7, 6, ["format.justify", "format.justifyAll", "format.kashida", "format.removeKashida"]],
  poetry: [7, 6, ["format.poetryMake", "file.templateGhazal", "file.templateTarkeeb"]],
  frames: [5, 4, ["insert.textFrame", "insert.image", "insert.table"]],
  pages: [4, 3, ["file.pageSetup", "view.preview"]],
  files: [6, 6, ["file.save", "file.open", "edit.copyAll"]],
  print: [3, 3, ["file.print", "file.exportPdf"]],
  find: [3, 3, ["edit.find", "edit.replace"]],
  tools: [5, 5, ["tools.spellCheck", "format.removeAerab", "format.removeKashida"]],
  direction: [3, 3, []],
};

const isBullet = (line: string) => line.startsWith("- ");
const hasArabicScript = (text: string) => /[\u0600-\u06FF]/.test(text);

describe("help topics", () => {
  it("are the twelve topics in order", () => {
    expect(helpTopics.map((topic) => topic.id)).toEqual(Object.keys(expected));
  });

  it.each(helpTopics.map((topic) => [topic.id, topic] as const))("%s has its lines, bullets and buttons in both languages", (id, topic) => {
    const [lines, bullets, commands] = expected[id];
    for (const lang of ["en", "ur"] as const) {
      expect(topic.body[lang], lang).toHaveLength(lines);
      expect(topic.body[lang].filter(isBullet), lang).toHaveLength(bullets);
    }
    // Line for line: bullets in the same places and the same shortcuts in each line.
    expect(topic.body.ur.map(isBullet)).toEqual(topic.body.en.map(isBullet));
    expect(topic.body.ur.map(placeholderIds)).toEqual(topic.body.en.map(placeholderIds));
    expect(topic.body.ur.every(hasArabicScript)).toBe(true);
    expect(hasArabicScript(topic.title.ur)).toBe(true);
    expect(topic.commands).toEqual(commands);
  });

  it("name only commands of the registry", () => {
    const ids = helpTopics.flatMap((topic) => [...topic.commands, ...[...topic.body.en, ...topic.body.ur].flatMap(placeholderIds)]);
    expect(ids.filter((id) => !getCommand(id))).toEqual([]);
  });
});

describe("tour steps", () => {
  it("are eleven, each one or two sentences in English and Urdu with known shortcuts", () => {
    expect(tourSteps).toHaveLength(11);
    for (const step of tourSteps) {
      expect(step.text.en.split(/[.!?](?:\s|$)/).filter((part) => part.trim()).length).toBeLessThanOrEqual(2);
      expect(step.text.ur.split(/[۔؟](?:\s|$)/).filter((part) => part.trim()).length).toBeLessThanOrEqual(2);
      expect(hasArabicScript(step.title.ur) && hasArabicScript(step.text.ur)).toBe(true);
      expect(placeholderIds(step.text.ur)).toEqual(placeholderIds(step.text.en));
      expect([...placeholderIds(step.text.en)].filter((id) => !getCommand(id))).toEqual([]);
    }
    expect(placeholderIds(tourSteps[9].text.en)).toEqual(["file.save"]);
    expect(tourSteps[0].target).toBeUndefined();
    expect(tourSteps.slice(1).every((step) => step.target !== undefined)).toBe(true);
  });
});
