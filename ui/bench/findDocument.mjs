// The book the find benchmarks search: 200 pages of Urdu prose, about 1 MB, with aerab, Arabic
// letter forms, kashida and digits among it, written so that each key of "ktab" changes the count.
// Used in Node and in the page alike, so it imports nothing.

const pageCount = 200;
const sentence = (word) =>
  `یہ ایک ${word} جملہ ہے جو صفحے کی ترتیب کو آزمانے کے لیے لکِھا گیا ہے اور مَیں نے كتاب پڑھـی، مکتب میں ایک کتا بھی تھا ۱۲۳ بار۔ `;

/** Keys typed into the find field with phonetic typing, and what each leaves in it. */
export const findBenchKeys = ["k", "t", "a", "b"];
export const findBenchQueries = ["ک", "کت", "کتا", "کتاب"];

export const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

/** The book; `word` changes one word of every sentence, so two books share no text. */
export function findBenchDocument(word = "اردو") {
  const text = Array.from({ length: 4 }, () => sentence(word).repeat(5).trim()).join("\n");
  const html = text
    .split("\n")
    .map((line) => `<div>${line}</div>`)
    .join("");
  return {
    version: 1,
    pages: Array.from({ length: pageCount }, (_, index) => ({
      id: `page-${index + 1}`,
      width: 794,
      height: 1123,
      frames: [
        {
          id: `frame-${index + 1}`, kind: "text", isPageFrame: true, x: 40, y: 40, width: 714, height: 1043, text, html,
          fontKey: "noto-nastaliq", fontSize: 14, lang: "ur", dir: "rtl", align: "right", lineHeight: 1.7,
        },
      ],
    })),
  };
}
