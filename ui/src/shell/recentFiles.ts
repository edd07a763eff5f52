// Every save and open moves the document's file to the top of Recent Files.
import { useDocumentStore } from "../documents/store";
import { useWorkspaceStore } from "../documents/files/workspace";

export function trackRecentFiles(): () => void {
  return useDocumentStore.subscribe((state, previous) => {
    if (!state.filePath) return;
    if (state.filePath === previous.filePath && state.lastSavedAt === previous.lastSavedAt) return;
    useWorkspaceStore.getState().remember({
      path: state.filePath,
      name: state.fileName,
      openedAt: Date.now(),
      pages: state.pages.length,
      language: state.pages[0]?.frames[0]?.lang || "ur",
    });
  });
}
