// Saving and picking files in the browser edition; the desktop uses the host's panels instead.

export function downloadBlob(fileName: string, bytes: BlobPart, mimeType = "application/octet-stream"): void {
  const url = URL.createObjectURL(new Blob([bytes], { type: mimeType }));
  const link = document.createElement("a");
  link.href = url;
  link.download = fileName;
  link.style.display = "none";
  document.body.appendChild(link);
  link.click();
  link.remove();
  // The download may start after click() returns; keep the address alive a while.
  setTimeout(() => URL.revokeObjectURL(url), 10_000);
}

/** Resolves with the chosen file, or null when the picker was dismissed without a choice. */
export function pickFile(accept?: string): Promise<File | null> {
  return new Promise((resolve) => {
    const input = document.createElement("input");
    input.type = "file";
    if (accept) input.accept = accept;
    input.style.display = "none";
    let settled = false;
    const settle = (file: File | null) => {
      if (settled) return;
      settled = true;
      window.removeEventListener("focus", onFocus);
      input.remove();
      resolve(file);
    };
    // A dismissed picker fires no event of its own: the window regains focus and no file arrives.
    const onFocus = () => setTimeout(() => settle(input.files?.[0] ?? null), 300);
    input.addEventListener("change", () => settle(input.files?.[0] ?? null));
    window.addEventListener("focus", onFocus);
    document.body.appendChild(input);
    input.click();
  });
}
