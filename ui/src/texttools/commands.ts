// The bodies of Tools ▸ Reverse Characters, Reverse Words and Transliterate Text.
import { attachCommand } from "../shell/registry";
import { loadUrduWordList } from "../spelling/urduWords";
import { urduToRomanClassic } from "./classicRoman";
import { reverseCharacters, reverseWords } from "./reverse";
import { romanToUrdu } from "./romanToUrdu";
import { transformSelectedText } from "./transformSelectedText";
import { urduToRoman } from "./urduToRoman";

async function romanToUrduCommand(): Promise<boolean> {
  try {
    await loadUrduWordList();
  } catch {
    // without the word list every unknown word is spelt letter by letter
  }
  return transformSelectedText(romanToUrdu, "Transliterate");
}

export function attachTextToolCommands(): void {
  attachCommand("tools.reverseChars", { run: () => transformSelectedText(reverseCharacters, "Reverse Characters") });
  attachCommand("tools.reverseWords", { run: () => transformSelectedText(reverseWords, "Reverse Words") });
  attachCommand("tools.transliterate", { run: () => transformSelectedText(urduToRoman, "Transliterate") });
  attachCommand("tools.transliterateClassic", { run: () => transformSelectedText(urduToRomanClassic, "Transliterate") });
  attachCommand("tools.romanToUrdu", { run: romanToUrduCommand });
}
