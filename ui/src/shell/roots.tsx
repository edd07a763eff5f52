// The application root: the desktop program and the Web edition start the same editor shell,
// each with what only it has.
import { useEffect, useState } from "react";
import { listenAutomationCalls } from "../automation/listen";
import { BrowserDocumentsDialogs } from "../documents/files/BrowserDocumentsDialogs";
import { ensureOfflineProfile } from "../documents/files/workspace";
import { refreshUserFonts } from "../fonts";
import { host } from "../host/commands";
import { isDesktop } from "../hostCalls";
import { getPref } from "../prefs";
import { useViewStore } from "../view/viewStore";
import { EditorShell } from "./EditorShell";
import { SplashScreen } from "./help/SplashScreen";
import { trackRecentFiles } from "./recentFiles";

const openSplash = () => useViewStore.getState().setSplashOpen(true);

/** The preference `splash` false hides the splash screen without asking anything else. */
function splashWanted(): boolean {
  return getPref("splash") !== false;
}

/** On the desktop the program's arguments may ask for no splash screen (-nosplash). */
async function openDesktopSplash(): Promise<void> {
  if (!splashWanted()) return;
  const options = await host.launch_options().catch(() => null);
  if (!options?.no_splash) openSplash();
}

/** Runs during the root's first render, so every start-up step of the shell sees the profile. */
function useOfflineProfile(): void {
  useState(ensureOfflineProfile);
}

export function DesktopRoot() {
  useOfflineProfile();
  useEffect(() => {
    void openDesktopSplash();
    refreshUserFonts().catch(() => undefined);
    const stopAutomation = listenAutomationCalls();
    const stopTracking = trackRecentFiles();
    return () => {
      stopAutomation();
      stopTracking();
    };
  }, []);
  return (
    <>
      <EditorShell />
      <SplashScreen />
    </>
  );
}

export function BrowserRoot() {
  useOfflineProfile();
  useEffect(() => {
    if (splashWanted()) openSplash();
    return trackRecentFiles();
  }, []);
  return (
    <>
      <EditorShell />
      <SplashScreen />
      <BrowserDocumentsDialogs />
    </>
  );
}

export function AppRoot() {
  return isDesktop() ? <DesktopRoot /> : <BrowserRoot />;
}
