// The Fonts dialog of the desktop program: the user's own fonts with their scripts and size,
// adding, removing, showing the fonts folder and refreshing.
import { useEffect, useRef, useState } from "react";
import { buttonClass, defaultButtonClass, DialogFrame } from "../controls/DialogFrame";
import { askYesNo } from "../documents/files/messages";
import { isTextFrame } from "../documents/model";
import { useDocumentStore } from "../documents/store";
import { composeErrorMessage } from "../errors";
import { useViewStore } from "../view/viewStore";
import { fallbackFontKey, findFont, fontLabel, type UserFontEntry } from "./catalogue";
import { loadFont, refreshUserFonts } from "./loading";
import {
  addUserFontsFromDialog,
  catalogueKeyOfUserFont,
  describeAddFontsResult,
  getUserFontsFolder,
  openUserFontsFolder,
  removeUserFont,
} from "./userFontCommands";
import { useUserFontsStore } from "./userFontsStore";

interface Message {
  text: string;
  error: boolean;
}

export function FontsManagerDialog() {
  const open = useViewStore((state) => state.fontsOpen);
  if (!open) return null;
  return <FontsManager onClose={() => useViewStore.getState().setFontsOpen(false)} />;
}

function documentUsesFont(key: string): boolean {
  return useDocumentStore
    .getState()
    .pages.some((page) => page.frames.some((frame) => isTextFrame(frame) && frame.fontKey === key));
}

/** "Remove the font "X"?", the file to be deleted and, when the document uses it, what it then shows. */
export function removeQuestion(font: UserFontEntry, usedByDocument: boolean): string {
  const paragraphs = [`Remove the font "${font.name}"?`, `The file ${font.file} will be deleted from the fonts folder.`];
  if (usedByDocument) {
    paragraphs.push(`This document uses it; its text will be shown in ${fontLabel(fallbackFontKey)} instead.`);
  }
  return paragraphs.join("\n\n");
}

export function scriptsLine(font: UserFontEntry): string {
  const kib = Math.max(1, Math.round(font.size / 1024));
  const scripts = [font.urdu && "Urdu", font.arabic && "Arabic", font.latin && "English"].filter(Boolean);
  const covered = scripts.length > 0 ? scripts.join(" · ") : "no Urdu/Arabic/English letters";
  return `${font.file} · ${kib} KB · ${covered}`;
}

function FontsManager({ onClose }: { onClose: () => void }) {
  const fonts = useUserFontsStore((state) => state.fonts);
  useUserFontsStore((state) => state.version);
  const [folder, setFolder] = useState("");
  const [message, setMessage] = useState<Message | null>(null);
  const [busy, setBusy] = useState(false);
  const addButton = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    setMessage(null);
    void refreshUserFonts();
    getUserFontsFolder().then(setFolder, () => setFolder(""));
  }, []);

  // One action at a time; its text (if any) becomes the message, its failure an error message.
  const run = async (action: () => Promise<string | null>, failure: string, source: string) => {
    setBusy(true);
    try {
      const text = await action();
      if (text !== null) setMessage({ text, error: false });
    } catch (error) {
      setMessage({ text: await composeErrorMessage(failure, source, error), error: true });
    } finally {
      setBusy(false);
    }
  };

  const add = () =>
    run(
      async () => {
        const result = await addUserFontsFromDialog();
        return result ? describeAddFontsResult(result) : null;
      },
      "Couldn't add the fonts.",
      "fonts-add",
    );

  const remove = (font: UserFontEntry) =>
    run(
      async () => {
        const yes = await askYesNo(removeQuestion(font, documentUsesFont(catalogueKeyOfUserFont(font))));
        if (!yes) return null;
        await removeUserFont(font.path);
        return `Removed ${font.name}.`;
      },
      `Couldn't remove ${font.name}.`,
      "fonts-remove",
    );

  const showFolder = () =>
    run(
      async () => {
        await openUserFontsFolder();
        return null;
      },
      "Couldn't open the fonts folder.",
      "fonts-folder",
    );

  const refresh = () =>
    run(
      async () => {
        const list = await refreshUserFonts();
        return `${list.length} ${list.length === 1 ? "font" : "fonts"} found.`;
      },
      "Couldn't read the fonts folder.",
      "fonts-list",
    );

  return (
    <DialogFrame title="Fonts" onClose={onClose} closeTip="Close" width="min(560px, calc(100vw - 32px))" testId="fonts-dialog" initialFocus={addButton}>
      <p className="mb-3 text-neutral-700">
        Add your own .ttf or .otf fonts. They appear in the font list under <b>My Fonts</b>.
        {folder && ` They are kept in ${folder}. You can also copy font files there and press Refresh.`}
      </p>
      <ul aria-label="My fonts" className="mb-3 max-h-[320px] overflow-y-auto rounded border border-neutral-200">
        {fonts.length === 0 ? (
          <li className="p-3 text-neutral-600">
            No fonts added yet. Press <b>Add Font…</b> to add one.
          </li>
        ) : (
          fonts.map((font) => <FontRow key={font.path} font={font} busy={busy} onRemove={() => void remove(font)} />)
        )}
      </ul>
      <p role="status" className={`mb-3 min-h-[1.2em] whitespace-pre-line ${message?.error ? "text-red-700" : "text-neutral-800"}`}>
        {message?.text ?? ""}
      </p>
      <p className="mb-3 text-[12px] text-neutral-600">
        Only add fonts you are allowed to use. Documents keep the font's name, not the font itself, so another PC needs the same
        font added to show it.
      </p>
      <div className="flex gap-2">
        <button ref={addButton} type="button" className={defaultButtonClass} disabled={busy} onClick={() => void add()}>
          Add Font…
        </button>
        <button type="button" className={buttonClass} disabled={busy} onClick={() => void showFolder()}>
          Open Fonts Folder
        </button>
        <button type="button" className={buttonClass} disabled={busy} onClick={() => void refresh()}>
          Refresh
        </button>
        <button type="button" className={`${buttonClass} ml-auto`} onClick={onClose}>
          Close
        </button>
      </div>
    </DialogFrame>
  );
}

function FontRow({ font, busy, onRemove }: { font: UserFontEntry; busy: boolean; onRemove: () => void }) {
  const key = catalogueKeyOfUserFont(font);
  const [loaded, setLoaded] = useState(false);
  useEffect(() => {
    let current = true;
    loadFont(key).then(
      () => current && setLoaded(true),
      () => undefined,
    );
    return () => {
      current = false;
    };
  }, [key]);
  const family = `"${findFont(key)?.cssFamily ?? `VQ User ${font.name}`}", serif`;
  return (
    <li className="flex items-center gap-3 border-b border-neutral-100 px-3 py-2 last:border-b-0" data-testid="font-row">
      <div className="min-w-0 flex-1">
        <div className="font-semibold">{font.name}</div>
        <div className="text-[12px] text-neutral-600">{scriptsLine(font)}</div>
      </div>
      <div dir="rtl" className="text-[22px]" style={{ fontFamily: family, opacity: loaded ? 1 : 0.3 }} data-loaded={loaded}>
        {font.urdu || font.arabic ? "ورقیل" : "Abc"}
      </div>
      <button type="button" className={buttonClass} title={`Remove ${font.name}`} disabled={busy} onClick={onRemove}>
        Remove
      </button>
    </li>
  );
}
