// New, Close and the poem templates: a fresh document once unsaved changes are dealt with.
import { htmlToPlainText, poemTemplateHtml, type PoemTemplateKind } from "../../typesetting/poetry";
import { useDocumentStore } from "../store";
import { guardUnsavedChanges } from "./guard";
import { clearRecoverySnapshot } from "./recovery";

export async function startNewDocument(action = "starting a new document"): Promise<boolean> {
  if (!(await guardUnsavedChanges(action))) return false;
  useDocumentStore.getState().newDocument();
  await clearRecoverySnapshot();
  return true;
}

export async function newFromTemplate(kind: PoemTemplateKind): Promise<boolean> {
  if (!(await guardUnsavedChanges("starting a new document"))) return false;
  const html = poemTemplateHtml(kind);
  useDocumentStore.getState().newDocument({
    frame: { lang: "ur", dir: "rtl", align: "right", fontKey: "noto-nastaliq", fontSize: 24, lineHeight: 1.9 },
    html,
    text: htmlToPlainText(html),
  });
  await clearRecoverySnapshot();
  return true;
}
