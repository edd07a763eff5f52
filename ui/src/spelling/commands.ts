// The bodies of Tools ▸ Spell Check, Tools ▸ Spelling Language, Tools ▸ Open My Words Folder and
// Tools ▸ Send My Words.
import { composeErrorMessage } from "../errors";
import { attachCommand } from "../shell/registry";
import { showToast } from "../toast";
import { useViewStore } from "../view/viewStore";
import { setEnglishDictionaryId, type EnglishDictionaryId } from "./englishWords";
import { attachSendWordsCommand } from "./sendWords";
import { recheckSpelling, runSpellCheck, useSpellStore } from "./spellCheck";
import { openUserWordsFolder } from "./userWords";

/** Tools ▸ Spelling Language ▸ English (US) / English (UK). */
export function chooseEnglishDictionary(id: EnglishDictionaryId): Promise<void> {
  setEnglishDictionaryId(id);
  return recheckSpelling();
}

async function openWordsFolder(): Promise<void> {
  try {
    await openUserWordsFolder();
  } catch (error) {
    showToast(await composeErrorMessage("Couldn't open the words folder.", "words-folder", error), "error");
  }
}

export function attachSpellingCommands(): void {
  attachCommand("tools.spellCheck", {
    run: runSpellCheck,
    enabled: () => useViewStore.getState().viewMode === "edit",
    checked: () => useSpellStore.getState().live,
  });
  attachCommand("tools.openWords", { run: openWordsFolder });
  attachSendWordsCommand();
}
