// The window title: "*" while unsaved, the document's name, and the product's title.
import { useEffect } from "react";
import { useDocumentStore } from "../documents/store";
import { setTitle } from "../host/window";
import { isDesktop } from "../hostCalls";
import { productTitle } from "../version";

export { productTitle };

export function windowTitle(name: string, dirty: boolean): string {
  return `${dirty ? "*" : ""}${name || "Untitled"} - ${productTitle}`;
}

export function useWindowTitle(): void {
  const name = useDocumentStore((state) => state.fileName);
  const dirty = useDocumentStore((state) => state.dirty);
  useEffect(() => {
    const title = windowTitle(name, dirty);
    document.title = title;
    if (isDesktop()) setTitle(title).catch(() => undefined);
  }, [name, dirty]);
}
