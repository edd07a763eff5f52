// What the file commands need from the place documents are kept; the desktop and the Web
// edition each provide it.
export interface SaveTarget {
  path: string;
  name: string;
}

export interface RecoveryStore {
  read(): Promise<string | null>;
  write(text: string): Promise<void>;
  remove(): Promise<void>;
}

export interface DocumentFiles {
  /** A path the document can be saved back to without asking. */
  canSaveBackTo(path: string | null): path is string;
  /** The name the user sees for a saved path. */
  nameOf(path: string): string;
  /** Asks where to save (the save panel, or a name in the browser); null when cancelled. */
  chooseSaveTarget(suggestedName: string): Promise<SaveTarget | null>;
  /** Asks which document to open; null when cancelled. */
  chooseOpenPath(): Promise<string | null>;
  read(path: string): Promise<string>;
  write(path: string, contents: string): Promise<void>;
  /** False for a missing file and for any failure to find out. */
  exists(path: string): Promise<boolean>;
  recovery: RecoveryStore;
}
