// Documents on disk through the host's document commands, panels and file service.
import { open } from "../../host/dialog";
import { exists, mkdir, readTextFile, remove, writeTextFile } from "../../host/fs";
import { appLocalDataDir, join } from "../../host/path";
import { host } from "../../host/commands";
import { chooseDocumentPath, documentExists } from "./documentSavePanel";
import type { DocumentFiles } from "./documentStorage";
import { documentOpenFilters, documentSaveFilters, isDocumentPath, nameFromPath, withDocumentExtension } from "./names";
import { profileId } from "./workspace";

const legacyRecoveryName = "recovery.varqel.json";

async function recoveryPaths(): Promise<{ folder: string; file: string; legacy: string }> {
  const folder = await appLocalDataDir();
  return {
    folder,
    file: await join(folder, `${profileId()}-${legacyRecoveryName}`),
    legacy: await join(folder, legacyRecoveryName),
  };
}

export const desktopDocumentFiles: DocumentFiles = {
  canSaveBackTo: (path): path is string => isDocumentPath(path),
  nameOf: nameFromPath,

  async chooseSaveTarget(suggestedName) {
    const path = await chooseDocumentPath(
      { filters: documentSaveFilters, defaultPath: suggestedName },
      withDocumentExtension,
      "Save As",
    );
    return path ? { path, name: nameFromPath(path) } : null;
  },

  async chooseOpenPath() {
    const chosen = await open({ filters: documentOpenFilters, multiple: false });
    return typeof chosen === "string" ? chosen : null;
  },

  read: (path) => host.read_document({ path }),
  write: async (path, contents) => {
    await host.write_document({ path, contents });
  },
  exists: documentExists,

  recovery: {
    async read() {
      const { file, legacy } = await recoveryPaths();
      if (!(await exists(file))) {
        if (!(await exists(legacy))) return null;
        // Snapshots written before files were named by profile are taken over once.
        await writeTextFile(file, await readTextFile(legacy));
        await remove(legacy);
      }
      return readTextFile(file);
    },
    async write(text) {
      const { folder, file } = await recoveryPaths();
      if (!(await exists(folder))) await mkdir(folder, { recursive: true });
      await writeTextFile(file, text);
    },
    async remove() {
      const { file } = await recoveryPaths();
      if (await exists(file)) await remove(file);
    },
  },
};
