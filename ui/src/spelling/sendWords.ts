// Tools ▸ Send My Words…: after a Yes, the host sends the three Urdu word lists (and nothing
// else) to the collection address named in the settings file.
import { askYesNo } from "../documents/files/messages";
import { composeErrorMessage } from "../errors";
import { host } from "../host/commands";
import { attachCommand } from "../shell/registry";
import { showToast } from "../toast";
import { listUserWords } from "./userWords";

import type { WordUploadResult } from "../host/commandTypes";

export type { WordUploadResult };

export function uploadUserWords(): Promise<WordUploadResult> {
  return host.upload_user_words();
}

const question =
  "Send the words you added to the dictionary (isam.txt, fale.txt and namaloom.txt)?\n\n" +
  "Only these three word lists are sent — no documents or personal information.";

export async function sendMyWords(): Promise<void> {
  try {
    const lists = await listUserWords();
    if (lists.isam.length + lists.fale.length + lists.namaloom.length === 0) {
      showToast("There is nothing to send yet: add words with right-click ▸ Add to Dictionary after Spell Check.");
      return;
    }
  } catch {
    // The host says more when it is asked to send.
  }
  if (!(await askYesNo(question))) return;
  try {
    const result = await uploadUserWords();
    showToast(`Thank you! ${result.sent.join(", ")} sent.`);
  } catch (error) {
    showToast(await composeErrorMessage("Couldn't send the word lists.", "words-upload", error), "error", 7000);
  }
}

export function attachSendWordsCommand(): void {
  attachCommand("tools.sendWords", { run: () => void sendMyWords() });
}
