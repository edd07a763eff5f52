// The strip at the foot of the window: save state, typing language, words, Caps Lock, page
// position and size, and the zoom controls.
//   <StatusBar />
import { useEffect, useMemo, useState } from "react";
import { useDocumentStore, useSelectedFrame } from "../documents/store";
import { getLanguage } from "../languages";
import { formatShortcut } from "../shell/shortcutKeys";
import { getCommand } from "../shell/registry";
import { pageSizeName } from "./pageSize";
import { useViewStore } from "./viewStore";
import { countWords } from "./wordCount";
import "./view.css";

function shortcutSuffix(commandId: string): string {
  const shortcut = formatShortcut(getCommand(commandId)?.keys);
  return shortcut ? ` (${shortcut})` : "";
}

function useCapsLock(): boolean {
  const [on, setOn] = useState(false);
  useEffect(() => {
    const read = (event: KeyboardEvent | MouseEvent) => {
      if (typeof event.getModifierState === "function") setOn(event.getModifierState("CapsLock"));
    };
    window.addEventListener("keydown", read, true);
    window.addEventListener("keyup", read, true);
    window.addEventListener("mousedown", read, true);
    return () => {
      window.removeEventListener("keydown", read, true);
      window.removeEventListener("keyup", read, true);
      window.removeEventListener("mousedown", read, true);
    };
  }, []);
  return on;
}

const Separator = () => <span className="status-separator" aria-hidden />;

function SaveState() {
  const saveError = useDocumentStore((s) => s.saveError);
  const fileName = useDocumentStore((s) => s.fileName);
  const filePath = useDocumentStore((s) => s.filePath);
  const dirty = useDocumentStore((s) => s.dirty);
  if (saveError) {
    return (
      <span
        className="status-save-error"
        title={`Could not save this document:\n\n${saveError}\n\nUse File ▸ Save As to write it somewhere else.`}
      >
        ⚠ Not saved — click File ▸ Save As
      </span>
    );
  }
  const state = dirty ? " · unsaved changes" : filePath ? " · saved" : " · not yet saved";
  return (
    <span className="status-doc" title={filePath ? fileName : "This document has never been saved"}>
      <span className="status-doc-name">{fileName}</span>
      {state}
    </span>
  );
}

function LanguageControls() {
  const selected = useSelectedFrame();
  const language = getLanguage(selected?.frame.lang ?? "ur");
  const phonetic = useViewStore((s) => s.phonetic);
  const editing = useViewStore((s) => s.viewMode === "edit");
  const label = language.label;
  const phoneticTip = phonetic
    ? `${label} phonetic typing is ON — Roman keys type ${label} letters. Click to type with your own keyboard layout instead${shortcutSuffix("view.phonetic")}`
    : `${label} phonetic typing is OFF — your system keyboard layout is used. Click to type ${label} with Roman keys${shortcutSuffix("view.phonetic")}`;
  return (
    <>
      <button
        type="button"
        className="status-button"
        data-tour="keyboard"
        title={`Show the ${label} keyboard layout${shortcutSuffix("help.keyboard")}`}
        onClick={() => useViewStore.getState().setKeyboardHelpOpen(true)}
      >
        <span aria-hidden>⌨</span> {label}
        {language.code !== "en" && (
          <span dir="rtl" lang={language.code}>
            {" "}
            {language.nativeLabel}
          </span>
        )}
      </button>
      {language.phoneticMap && (
        <button
          type="button"
          className="status-button status-phonetic"
          data-tour="phonetic"
          aria-pressed={phonetic}
          disabled={!editing}
          title={phoneticTip}
          onClick={() => useViewStore.getState().togglePhonetic()}
        >
          <span className={phonetic ? "status-dot status-dot--on" : "status-dot"} aria-hidden />
          {label} Phonetic: {phonetic ? "On" : "Off"}
        </button>
      )}
    </>
  );
}

function WordCount() {
  const pages = useDocumentStore((s) => s.pages);
  const words = useMemo(() => countWords(pages), [pages]);
  return <span title="Words in the whole document">Words: {words}</span>;
}

function PagePosition() {
  const pages = useDocumentStore((s) => s.pages);
  const activePageId = useDocumentStore((s) => s.activePageId);
  const index = Math.max(0, pages.findIndex((page) => page.id === activePageId));
  const page = pages[index];
  return (
    <>
      <span title="Current page / total pages">
        Page {index + 1} / {pages.length}
      </span>
      <Separator />
      <span title="Page size">{page ? pageSizeName(page.width, page.height) : ""}</span>
    </>
  );
}

function ZoomControls() {
  const zoom = useViewStore((s) => s.zoom);
  const view = useViewStore.getState;
  return (
    <>
      <button type="button" className="status-button" title={`Zoom out${shortcutSuffix("view.zoomOut")}`} onClick={() => view().zoomOut()}>
        <span aria-hidden>−</span>
      </button>
      <button
        type="button"
        className="status-button status-zoom"
        title="Zoom level — click for actual size (100%)"
        onClick={() => view().setZoom(1)}
      >
        {Math.round(zoom * 100)}%
      </button>
      <button type="button" className="status-button" title={`Zoom in${shortcutSuffix("view.zoomIn")}`} onClick={() => view().zoomIn()}>
        <span aria-hidden>+</span>
      </button>
      <button
        type="button"
        className="status-button"
        title={`Fit to view — show the whole page${shortcutSuffix("view.fitPage")}`}
        onClick={() => view().fitZoom()}
      >
        <span aria-hidden>⤢</span> Fit to view
      </button>
      <button
        type="button"
        className="status-button"
        title={`Page width — fit the page width to the window${shortcutSuffix("view.pageWidth")}`}
        onClick={() => view().pageWidthZoom()}
      >
        <span aria-hidden>↔</span> Page width
      </button>
    </>
  );
}

export function StatusBar() {
  const caps = useCapsLock();
  return (
    <footer className="status-bar" dir="ltr">
      <div className="status-part">
        <SaveState />
        <Separator />
        <LanguageControls />
        <Separator />
        <WordCount />
        <Separator />
        <span
          className={caps ? "status-caps status-caps--on" : "status-caps"}
          title="Caps Lock — with phonetic typing, capital letters give the second (Shift) letter"
        >
          CAPS
        </span>
      </div>
      <div className="status-part">
        <PagePosition />
        <Separator />
        <ZoomControls />
      </div>
    </footer>
  );
}
