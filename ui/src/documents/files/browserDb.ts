// The Web edition's document database "varqel-web": "docs" lists the documents, "contents"
// holds their text, "state" holds the recovery snapshot.
export interface BrowserDocEntry {
  id: string;
  name: string;
  savedAt: number;
  size: number;
}

export const browserDbName = "varqel-web";
/** Room for all documents together. */
export const browserStorageLimit = 50 * 1024 * 1024;

let opening: Promise<IDBDatabase> | null = null;

function openDb(): Promise<IDBDatabase> {
  opening ??= new Promise<IDBDatabase>((resolve, reject) => {
    const request = indexedDB.open(browserDbName, 1);
    request.onupgradeneeded = () => {
      const db = request.result;
      db.createObjectStore("docs", { keyPath: "id" });
      db.createObjectStore("contents", { keyPath: "id" });
      db.createObjectStore("state");
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error ?? new Error("The browser's document storage could not be opened."));
  }).catch((error: unknown) => {
    opening = null;
    throw error;
  });
  return opening;
}

function done(transaction: IDBTransaction): Promise<void> {
  return new Promise((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error);
    transaction.onabort = () => reject(transaction.error ?? new Error("The browser's document storage refused the change."));
  });
}

function result<T>(request: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

export async function listBrowserDocs(): Promise<BrowserDocEntry[]> {
  const db = await openDb();
  const docs = await result(db.transaction("docs").objectStore("docs").getAll() as IDBRequest<BrowserDocEntry[]>);
  return docs.sort((a, b) => b.savedAt - a.savedAt);
}

export async function getBrowserDoc(id: string): Promise<BrowserDocEntry | undefined> {
  const db = await openDb();
  return result(db.transaction("docs").objectStore("docs").get(id) as IDBRequest<BrowserDocEntry | undefined>);
}

export async function readBrowserDocText(id: string): Promise<string | undefined> {
  const db = await openDb();
  const record = await result(db.transaction("contents").objectStore("contents").get(id) as IDBRequest<{ text: string } | undefined>);
  return record?.text;
}

export async function writeBrowserDoc(entry: BrowserDocEntry, text: string): Promise<void> {
  const db = await openDb();
  const transaction = db.transaction(["docs", "contents"], "readwrite");
  transaction.objectStore("docs").put(entry);
  transaction.objectStore("contents").put({ id: entry.id, text });
  await done(transaction);
}

export async function deleteBrowserDoc(id: string): Promise<void> {
  const db = await openDb();
  const transaction = db.transaction(["docs", "contents"], "readwrite");
  transaction.objectStore("docs").delete(id);
  transaction.objectStore("contents").delete(id);
  await done(transaction);
}

export async function readBrowserState(key: string): Promise<string | undefined> {
  const db = await openDb();
  return result(db.transaction("state").objectStore("state").get(key) as IDBRequest<string | undefined>);
}

export async function writeBrowserState(key: string, value: string): Promise<void> {
  const db = await openDb();
  const transaction = db.transaction("state", "readwrite");
  transaction.objectStore("state").put(value, key);
  await done(transaction);
}

export async function deleteBrowserState(key: string): Promise<void> {
  const db = await openDb();
  const transaction = db.transaction("state", "readwrite");
  transaction.objectStore("state").delete(key);
  await done(transaction);
}
