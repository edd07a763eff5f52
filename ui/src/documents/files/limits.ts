// Size limits of saved documents and their pictures.

/** The largest document the program saves, and the host reads (200 MiB). */
export const maxDocumentBytes = 200 * 1024 * 1024;
/** Above this share of the limit a successful save carries a size notice. */
export const sizeNoticeShare = 0.75;
/** Pictures are made at most this many pixels across by Make Pictures Smaller. */
export const maxPictureSide = 2400;
/** A picture within the side limit whose data URL is at most this long is left alone. */
export const keepPictureChars = 600 * 1024;
export const jpegQuality = 0.88;

/** "0.5 MB" below 10 MiB, "12 MB" from there on. */
export function formatMegabytes(bytes: number): string {
  const megabytes = bytes / 1_048_576;
  return (megabytes < 10 ? megabytes.toFixed(1) : Math.round(megabytes).toFixed(0)) + " MB";
}

/** UTF-8 size of a text, counted without encoding it (documents reach 200 MiB). */
export function utf8Length(text: string): number {
  let bytes = 0;
  for (let i = 0; i < text.length; i++) {
    const code = text.charCodeAt(i);
    if (code < 0x80) bytes += 1;
    else if (code < 0x800) bytes += 2;
    else if (code >= 0xd800 && code <= 0xdbff && i + 1 < text.length && (text.charCodeAt(i + 1) & 0xfc00) === 0xdc00) {
      bytes += 4;
      i++;
    } else bytes += 3;
  }
  return bytes;
}
