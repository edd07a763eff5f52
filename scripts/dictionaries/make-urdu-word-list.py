#!/usr/bin/python3
"""Makes the Urdu word list of the spelling checker from Debian data packages.

Words: the word graph of tesseract-ocr-urd (Apache-2.0), unpacked with combine_tessdata and
dawg2wordlist from tesseract-ocr, and the Urdu names of months, days, languages and
territories of unicode-cldr-core (Unicode licence). Each word is normalised the way the
checker normalises what it reads, kept when it is 2 to 14 characters of Urdu letters, and
listed once. Order: commonest first by the counts of each word in the Urdu text of CLDR's
Urdu locale; words it never uses follow in their source order.

usage: make-urdu-word-list.py OUT_WORDS OUT_SOURCES"""
import re
import subprocess
import sys
import tempfile
import unicodedata
import xml.etree.ElementTree as ElementTree
from collections import Counter
from pathlib import Path

TESSDATA = sorted(Path("/usr/share/tesseract-ocr").glob("*/tessdata/urd.traineddata"))
CLDR_URDU = Path("/usr/share/unicode/cldr/common/main/ur.xml")

MARKS = re.compile("[\u0610-\u061A\u064B-\u065F\u0670\u06D6-\u06ED\u0640\u200C\u200D]")
LETTER_FORMS = str.maketrans({"\u064A": "\u06CC", "\u0649": "\u06CC", "\u0643": "\u06A9", "\u0647": "\u06C1",
                              "\u0629": "\u06C3", "\u06C2": "\u06C1", "\u06D3": "\u06D2"})
# Letters that may stand in a normalised Urdu word (no digits, punctuation or marks).
URDU_LETTERS = re.compile("[\u0621-\u063A\u0641-\u064A\u0671-\u06D3\u06D5\u06FA-\u06FF]+")
WORD_RUN = re.compile("[\u0621-\u063A\u0641-\u065F\u0670-\u06D3\u06D5\u06FA-\u06FF\u0610-\u061A\u06D6-\u06ED\u0640\u200C\u200D]+")


def normalize(word: str) -> str:
    """The same steps, in the same order, as the checker's normalizeUrduWord."""
    return MARKS.sub("", unicodedata.normalize("NFC", word)).translate(LETTER_FORMS)


def tesseract_words() -> list[str]:
    if not TESSDATA:
        sys.exit("make-urdu-word-list: tesseract-ocr-urd is not installed")
    with tempfile.TemporaryDirectory() as work:
        prefix = f"{work}/urd."
        subprocess.run(["combine_tessdata", "-u", str(TESSDATA[-1]), prefix], check=True, capture_output=True)
        out = f"{work}/words.txt"
        subprocess.run(["dawg2wordlist", prefix + "lstm-unicharset", prefix + "lstm-word-dawg", out],
                       check=True, capture_output=True)
        return Path(out).read_text(encoding="utf-8").split()


def cldr_texts() -> list[str]:
    return [element.text for element in ElementTree.parse(CLDR_URDU).iter() if element.text and element.text.strip()]


def cldr_names() -> list[str]:
    tree = ElementTree.parse(CLDR_URDU)
    names = []
    for path in ("localeDisplayNames/languages/language", "localeDisplayNames/territories/territory",
                 ".//monthWidth[@type='wide']/month", ".//dayWidth[@type='wide']/day"):
        names += [element.text for element in tree.getroot().iterfind(path) if element.text]
    return [word for name in names for word in name.split()]


def usable(word: str) -> bool:
    return 2 <= len(word) <= 14 and URDU_LETTERS.fullmatch(word) is not None


def main() -> None:
    out_words, out_sources = Path(sys.argv[1]), Path(sys.argv[2])
    counts = Counter(normalize(run) for text in cldr_texts() for run in WORD_RUN.findall(text))
    seen: dict[str, int] = {}
    for word in map(normalize, tesseract_words() + cldr_names()):
        if usable(word) and word not in seen:
            seen[word] = len(seen)
    ordered = sorted(seen, key=lambda word: (-counts[word], seen[word]))
    out_words.parent.mkdir(parents=True, exist_ok=True)
    out_words.write_text("".join(word + "\n" for word in ordered), encoding="utf-8")
    out_sources.write_text(
        "The Urdu word list (urdu-words.txt) was made by Varqel's scripts/dictionaries/make-urdu-word-list.py from:\n\n"
        f"- tesseract-ocr-urd ({TESSDATA[-1]}): the Urdu word graph of Tesseract OCR, Apache License 2.0\n"
        "  (/usr/share/doc/tesseract-ocr-urd/copyright).\n"
        f"- unicode-cldr-core ({CLDR_URDU}): Urdu names of languages, territories, months and days, and the\n"
        "  counts that order the list; Unicode License (/usr/share/doc/unicode-cldr-core/copyright).\n\n"
        f"{len(ordered)} words, normalised, 2 to 14 characters each.\n", encoding="utf-8")


if __name__ == "__main__":
    main()
