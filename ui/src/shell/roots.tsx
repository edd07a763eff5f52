// The application root: the desktop program and the Web edition start the same editor shell,
// each with what only it has.
import { useEffect, useState } from "react";
import { listenAutomationCalls } from "../automation/listen";
import { BrowserDocumentsDialogs } from "../documents/files/BrowserDocumentsDialogs";
import { ensureOfflineProfile } from "../documents/files/workspace";
import { refreshUserFonts } from "../fonts";
import { isDesktop } from "../hostCalls";
import { EditorShell } from "./EditorShell";
import { trackRecentFiles } from "./recentFiles";

/** Runs during the root's first render, so every start-up step of the shell sees the profile. */
function useOfflineProfile(): void {
  useState(ensureOfflineProfile);
}

export function DesktopRoot() {
  useOfflineProfile();
  useEffect(() => {
    refreshUserFonts().catch(() => undefined);
    const stopAutomation = listenAutomationCalls();
    const stopTracking = trackRecentFiles();
    return () => {
      stopAutomation();
      stopTracking();
    };
  }, []);
  return <EditorShell />;
}

export function BrowserRoot() {
  useOfflineProfile();
  useEffect(() => trackRecentFiles(), []);
  return (
    <>
      <EditorShell />
      <BrowserDocumentsDialogs />
    </>
  );
}

export function AppRoot() {
  return isDesktop() ? <DesktopRoot /> : <BrowserRoot />;
}
