// "Save your changes to this file?" — Save, Don't Save or Cancel, with the name to save under.
import { useRef } from "react";
import { isDesktop } from "../../hostCalls";
import { useDocumentStore } from "../store";
import { buttonClass, defaultButtonClass, DialogFrame } from "../../controls/DialogFrame";
import { documentFiles } from "./documentFiles";
import { folderOfPath } from "./names";
import { useSavePromptStore } from "./savePromptStore";

function isTextField(target: EventTarget | null): boolean {
  return target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement;
}

export function SaveChangesDialog() {
  const pending = useSavePromptStore((state) => state.pending);
  const suggestedName = useSavePromptStore((state) => state.suggestedName);
  const { setSuggestedName, answer } = useSavePromptStore.getState();
  const filePath = useDocumentStore((state) => state.filePath);
  const saveButton = useRef<HTMLButtonElement>(null);

  if (!pending) return null;
  const hasPath = documentFiles().canSaveBackTo(filePath);
  const folder = hasPath && isDesktop() ? folderOfPath(filePath!) : "";

  const onKeyDown = (event: React.KeyboardEvent) => {
    if (event.altKey || event.ctrlKey || event.metaKey || isTextField(event.target)) return;
    const key = event.key.toLowerCase();
    if (key === "s" || key === "n") {
      event.preventDefault();
      answer(key === "s" ? "save" : "discard");
    }
  };

  return (
    <DialogFrame title="Save your changes to this file?" onClose={() => answer("cancel")} closeLabel="Cancel" closeTip="Cancel — keep working" testId="save-changes-dialog" initialFocus={saveButton}>
      <div onKeyDown={onKeyDown}>
        <p className="mb-3 text-neutral-600">
          This document has changes that haven't been saved{pending.action ? ` — before ${pending.action}` : ""}.
        </p>
        <label className="mb-1 block font-medium" htmlFor="save-changes-name">
          File name
        </label>
        <div className="mb-3 flex items-center gap-1">
          <input
            id="save-changes-name"
            data-testid="save-changes-name"
            className="flex-1 rounded border border-neutral-300 px-2 py-1 read-only:bg-neutral-100"
            value={suggestedName}
            readOnly={hasPath}
            title={hasPath ? "The document is saved under this name" : "Name for the new file — you'll choose the folder next"}
            onChange={(event) => setSuggestedName(event.target.value)}
            onKeyDown={(event) => {
              if (event.key === "Enter") {
                event.preventDefault();
                answer("save");
              }
            }}
          />
          <span>.vqm</span>
        </div>
        <div className="mb-4">
          <div className="mb-1 font-medium">Location</div>
          {hasPath && !isDesktop() ? (
            <div>Saved in this browser</div>
          ) : hasPath ? (
            <>
              <div className="font-bold">{folder.split(/[\\/]/).filter(Boolean).pop() ?? folder}</div>
              <div className="break-all text-neutral-600">{folder}</div>
            </>
          ) : (
            <>
              <div>Not saved yet</div>
              <div className="text-neutral-600">You'll choose a folder after clicking Save</div>
            </>
          )}
        </div>
        <div className="flex justify-end gap-2">
          <button ref={saveButton} data-testid="save-changes-save" className={defaultButtonClass} title="Save, then continue (S)" onClick={() => answer("save")}>
            Save
          </button>
          <button className={buttonClass} title="Continue without saving — the changes are lost (N)" onClick={() => answer("discard")}>
            Don't Save
          </button>
          <button className={buttonClass} title="Go back to the document (Esc)" onClick={() => answer("cancel")}>
            Cancel
          </button>
        </div>
      </div>
    </DialogFrame>
  );
}
