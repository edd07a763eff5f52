// A line above the pages when the open document uses fonts that are not installed.
import { useMemo, useState } from "react";
import { useDocumentStore } from "../documents/store";
import { composeErrorMessage } from "../errors";
import { isDesktop } from "../hostCalls";
import { joinWithAnd } from "../joinWithAnd";
import { fontLabel } from "./catalogue";
import { missingFontKeys, missingFontsSignature, missingFontsText } from "./missingFonts";
import { addUserFontsFromDialog, describeAddFontsResult } from "./userFontCommands";
import { useUserFontsStore } from "./userFontsStore";

// Lasts until the page reloads.
let hiddenSignature: string | null = null;

export function MissingFontsBanner() {
  const pages = useDocumentStore((state) => state.pages);
  const filePath = useDocumentStore((state) => state.filePath);
  const fileName = useDocumentStore((state) => state.fileName);
  const loaded = useUserFontsStore((state) => state.loaded);
  const version = useUserFontsStore((state) => state.version);
  const [hidden, setHidden] = useState(hiddenSignature);
  const [note, setNote] = useState<string | null>(null);

  // User fonts are not called missing before the first listing.
  const keys = useMemo(() => (loaded ? missingFontKeys(pages) : []), [pages, loaded, version]);
  const signature = missingFontsSignature({ filePath, fileName }, keys);
  if (keys.length === 0 || signature === hidden) return null;

  const add = async () => {
    try {
      const result = await addUserFontsFromDialog();
      if (result) setNote(describeAddFontsResult(result));
    } catch (error) {
      setNote(await composeErrorMessage("Couldn't add the fonts.", "fonts-add", error));
    }
  };
  const hide = () => {
    hiddenSignature = signature;
    setHidden(signature);
    setNote(null);
  };

  return (
    <div role="status" data-testid="missing-fonts-banner" className="varqel-chrome flex items-center gap-3 border-b border-amber-300 bg-amber-50 px-3 py-1.5 text-[13px]" dir="ltr">
      <span aria-hidden className="font-bold text-amber-700">
        !
      </span>
      <span className="min-w-0 flex-1 whitespace-pre-line">
        {missingFontsText(keys)}
        {note && <span className="ml-2 text-neutral-700">{note}</span>}
      </span>
      {isDesktop() && (
        <button
          type="button"
          className="rounded border border-neutral-300 bg-white px-2 py-0.5 hover:bg-neutral-100"
          title={`Add the font file (.ttf / .otf) for ${joinWithAnd(keys.map(fontLabel))}`}
          onClick={() => void add()}
        >
          Add Font…
        </button>
      )}
      <button type="button" className="rounded px-2 text-neutral-500 hover:bg-neutral-200" aria-label="Hide this message" title="Hide this message" onClick={hide}>
        ×
      </button>
    </div>
  );
}
