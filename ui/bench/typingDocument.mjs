// The documents of the typing benchmarks (Web edition and desktop program alike): A4 pages of
// justified Urdu prose in Noto Nastaliq Urdu at 28 px, each main frame as full as a book's page,
// so that the words typed push its last line on to the next page and page flow re-cuts the pages
// after it; no two pages alike, as in a real book.
const sentences = [
  "اردو ایک ہند آریائی زبان ہے جو برصغیر میں بولی جاتی ہے۔",
  "اس کا رسم الخط نستعلیق ہے اور یہ دائیں سے بائیں لکھی جاتی ہے۔",
  "سال 2024 میں ہم نے یہ کتاب ۱۲۵۰ صفحات کے بعد مکمل کی۔",
  "شاعری، نثر اور صحافت میں اس زبان کا بڑا حصہ ہے۔",
];

function pageText(number) {
  const text = Array.from({ length: 11 }, (_, i) => sentences[(number + i) % sentences.length]).join(" ");
  return text.replace("2024", String(1900 + (number % 100)));
}

/** A document of `count` pages; the main frame of page n (from 1) has the id `typing-frame-n`. */
export function typingDocument(count) {
  return {
    version: 1,
    pages: Array.from({ length: count }, (_, i) => {
      const text = pageText(i + 1);
      return {
        id: `typing-page-${i + 1}`,
        width: 794,
        height: 1123,
        margin: 40,
        frames: [
          {
            id: `typing-frame-${i + 1}`, x: 40, y: 40, width: 714, height: 1043, kind: "text", isPageFrame: true,
            text, html: `<div>${text}</div>`, fontKey: "noto-nastaliq", fontSize: 28, lang: "ur", dir: "rtl",
            align: "justify", lineHeight: 1.7,
          },
        ],
      };
    }),
  };
}

/** The book, the page typed on in it, and the keys typed: phonetic letters with a space after every fifth. */
export const typingBookPages = 100;
export const typingBookPage = 50;
export const typingKeys = Array.from({ length: 48 }, (_, i) => (i % 6 === 5 ? " " : "k"));
/** Pauses after each key (ms), in turn: a typist's rhythm, with pauses long enough for the work that waits for a pause. */
export const typingPauses = [40, 90, 160, 300];
