// The Web edition's documents dialog (in place of the open panel) and name prompt (in place of
// the save panel).
import { useEffect, useState } from "react";
import { deleteBrowserDoc, listBrowserDocs, type BrowserDocEntry } from "./browserDb";
import { useBrowserDialogsStore } from "./browserDialogsStore";
import { buttonClass, DialogFrame, SubmitOrCancel } from "../../controls/DialogFrame";
import { formatMegabytes } from "./limits";

function DocumentsList({ answer }: { answer: (id: string | null) => void }) {
  const [docs, setDocs] = useState<BrowserDocEntry[] | null>(null);
  const [failure, setFailure] = useState<string | null>(null);
  const reload = () =>
    listBrowserDocs().then(setDocs, (error: unknown) => setFailure(error instanceof Error ? error.message : String(error)));
  useEffect(() => {
    void reload();
  }, []);

  const remove = async (entry: BrowserDocEntry) => {
    if (!window.confirm(`Delete “${entry.name}” from this browser? This cannot be undone.`)) return;
    await deleteBrowserDoc(entry.id);
    await reload();
  };

  if (failure) return <p className="text-red-700">{failure}</p>;
  if (!docs) return null;
  if (docs.length === 0) return <p className="text-neutral-600">No documents are saved in this browser yet.</p>;
  return (
    <ul className="max-h-[50vh] overflow-auto" data-testid="browser-documents">
      {docs.map((entry) => (
        <li key={entry.id} className="flex items-center gap-2 border-b border-neutral-200 py-1">
          <button className="flex-1 truncate text-left hover:underline" onClick={() => answer(entry.id)}>
            {entry.name}
          </button>
          <span className="text-neutral-500">{new Date(entry.savedAt).toLocaleString()}</span>
          <span className="w-16 text-right text-neutral-500">{formatMegabytes(entry.size)}</span>
          <button className={buttonClass} onClick={() => void remove(entry)}>
            Delete
          </button>
        </li>
      ))}
    </ul>
  );
}

function NameForm({ suggestedName, answer }: { suggestedName: string; answer: (name: string | null) => void }) {
  const [name, setName] = useState(suggestedName);
  const trimmed = name.trim();
  return (
    <form
      onSubmit={(event) => {
        event.preventDefault();
        if (trimmed) answer(trimmed);
      }}
    >
      <label className="mb-1 block font-medium" htmlFor="browser-document-name">
        Name
      </label>
      <input
        id="browser-document-name"
        data-testid="browser-document-name"
        autoFocus
        className="mb-4 w-full rounded border border-neutral-300 px-2 py-1"
        value={name}
        onChange={(event) => setName(event.target.value)}
      />
      <SubmitOrCancel label="Save" disabled={!trimmed} onCancel={() => answer(null)} />
    </form>
  );
}

export function BrowserDocumentsDialogs() {
  const pending = useBrowserDialogsStore((state) => state.pending);
  const answer = useBrowserDialogsStore((state) => state.answer);
  if (!pending) return null;
  if (pending.kind === "open") {
    return (
      <DialogFrame title="Open a Document Saved in This Browser" onClose={() => answer(null)} width="min(560px, calc(100vw - 32px))" testId="browser-open">
        <DocumentsList answer={answer} />
      </DialogFrame>
    );
  }
  return (
    <DialogFrame title="Save in This Browser" onClose={() => answer(null)} testId="browser-save">
      <NameForm suggestedName={pending.suggestedName} answer={answer} />
    </DialogFrame>
  );
}
