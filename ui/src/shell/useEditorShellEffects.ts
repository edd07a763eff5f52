// The work the editor shell starts once and undoes when it goes away.
import { useEffect } from "react";
import { autosave, autosaveInterval, saveRecoverySnapshot } from "../documents/files/autosave";
import { installCloseGuard } from "../documents/files/closeGuard";
import { restoreRecovery } from "../documents/files/recovery";
import { useWorkspaceStore } from "../documents/files/workspace";
import type { Page } from "../documents/model";
import { useDocumentStore } from "../documents/store";
import { startSelectionTracking } from "../editor/selection";
import { loadFonts } from "../fonts";
import { installSpellContextMenu } from "../spelling/contextMenu";
import { startPageFlow } from "../typesetting/pageFlow";
import { isDesktop } from "../hostCalls";
import { startMeasuringAhead } from "../output/pdf/lineStartsAhead";
import { handleGlobalKey } from "./keyHandler";

function fontKeysOf(pages: readonly Page[]): string[] {
  return [...new Set(pages.flatMap((page) => page.frames.map((frame) => frame.fontKey)).filter(Boolean))];
}

function loadDocumentFonts(pages: readonly Page[]): void {
  loadFonts(fontKeysOf(pages)).catch(() => undefined);
}

export function useEditorShellEffects(): void {
  useEffect(() => {
    window.addEventListener("keydown", handleGlobalKey, true);

    // Each tick starts both without waiting; the snapshot itself waits for the autosave.
    const timer = setInterval(() => {
      autosave().catch(() => undefined);
      saveRecoverySnapshot().catch(() => undefined);
    }, autosaveInterval);

    restoreRecovery().then(
      (restored) => restored && useWorkspaceStore.getState().setView("editor"),
      () => undefined,
    );

    loadDocumentFonts(useDocumentStore.getState().pages);
    const stopFontLoading = useDocumentStore.subscribe((state, previous) => {
      if (state.pages !== previous.pages) loadDocumentFonts(state.pages);
    });

    let removeCloseGuard: (() => void) | undefined;
    let gone = false;
    installCloseGuard().then(
      (remove) => (gone ? remove() : (removeCloseGuard = remove)),
      () => undefined,
    );

    startSelectionTracking();
    const removeSpellContextMenu = installSpellContextMenu();
    const stopPageFlow = startPageFlow();
    // only the desktop's vector writer reads line starts
    const stopMeasuringAhead = isDesktop() ? startMeasuringAhead() : () => undefined;

    return () => {
      gone = true;
      window.removeEventListener("keydown", handleGlobalKey, true);
      clearInterval(timer);
      stopFontLoading();
      removeCloseGuard?.();
      removeSpellContextMenu();
      stopPageFlow();
      stopMeasuringAhead();
    };
  }, []);
}
