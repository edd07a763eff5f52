#!/usr/bin/python3
"""Makes the Urdu word list of the spelling checker from Debian packages.

Words:
- every surface form that the Urdu lexicon of apertium-urd generates (lt-expand of lttoolbox),
  with its part-of-speech tag;
- the word graph of tesseract-ocr-urd, unpacked with combine_tessdata and dawg2wordlist;
- the Urdu names of months, days, languages and territories of unicode-cldr-core.
Each word is normalised the way the checker normalises what it reads and kept when it is a
whole word of 2 to 14 Urdu letters. Dropped: the future tense written as one word with its
auxiliary (کرینگے for کریں گے), verb forms that leave out the hamza (آیی for آئی), plurals
that no one writes (آسامیؤں), and the graph's pieces cut before a final noon (پاکستا).

Order, commonest first: the count of each word in real Urdu text that Debian ships (the Urdu
language pack of the browser, the Urdu translations of a few programs it always has, CLDR's Urdu locale
data); where counts tie, closed-class words (pronouns, postpositions, auxiliaries,
conjunctions, determiners) before open-class ones, then the words of the graph (itself drawn
from text), then the forms of commoner lemmas in commoner places of their paradigms (by the
share of such forms in the graph), then shorter words. The list keeps the first
LIST_SIZE words.

usage: make-urdu-word-list.py OUT_WORDS OUT_SOURCES
       make-urdu-word-list.py --sources   (the files it reads, one a line)"""
import re
import subprocess
import sys
import tempfile
import unicodedata
import xml.etree.ElementTree as ElementTree
import zipfile
from collections import Counter, defaultdict
from pathlib import Path

LIST_SIZE = 24_001
TESSDATA = sorted(Path("/usr/share/tesseract-ocr").glob("*/tessdata/urd.traineddata"))
LEXICON = Path("/usr/share/apertium/apertium-urd/apertium-urd.urd.dix")
CLDR = Path("/usr/share/unicode/cldr/common")
CLDR_URDU = CLDR / "main" / "ur.xml"
CLDR_TEXTS = [CLDR_URDU, CLDR / "annotations" / "ur.xml"]
BROWSER_LANGPACK = Path("/usr/lib/firefox-esr/browser/extensions/langpack-ur@firefox-esr.mozilla.org.xpi")
# Named, not every catalogue installed: the list must come out the same on every machine that
# ran scripts/setup, whatever else it has installed.
TRANSLATIONS = {Path("/usr/share/locale/ur/LC_MESSAGES") / name: package for name, package in (
    ("gtk30.mo", "libgtk-3-common"), ("gtk30-properties.mo", "libgtk-3-common"),
    ("iso_3166.mo", "iso-codes"), ("iso_3166-1.mo", "iso-codes"), ("Linux-PAM.mo", "libpam-runtime"))}

CLOSED_CLASSES = {"prn", "post", "vaux", "vbser", "cnjcoo", "cnjsub", "cnjadv", "det"}
MARKS = re.compile("[\u0610-\u061A\u064B-\u065F\u0670\u06D6-\u06ED\u0640\u200C\u200D]")
LETTER_FORMS = str.maketrans({"\u064A": "\u06CC", "\u0649": "\u06CC", "\u0643": "\u06A9", "\u0647": "\u06C1",
                              "\u0629": "\u06C3", "\u06C2": "\u06C1", "\u06D3": "\u06D2"})
# Letters that may stand in a normalised Urdu word (no digits, punctuation or marks).
URDU_LETTERS = re.compile("[\u0621-\u063A\u0641-\u064A\u0671-\u06D3\u06D5\u06FA-\u06FF]+")
WORD_RUN = re.compile("[\u0621-\u063A\u0641-\u065F\u0670-\u06D3\u06D5\u06FA-\u06FF\u0610-\u061A\u06D6-\u06ED\u0640\u200C\u200D]+")
JOINED_FUTURE = re.compile("(ینگے|ینگی|ینگا|ونگا|ونگی|ونگے)$")
HAMZA_LEFT_OUT = re.compile("[اوآ]ی([یےں]|$)")
IMPOSSIBLE = re.compile("یؤ")
EXPANSION = re.compile(r"^([^:]+):(?:[<>]:)?[^<]*<([^>]+)>(.*)$")


def normalize(word: str) -> str:
    """The same steps, in the same order, as the checker's normalizeUrduWord."""
    return MARKS.sub("", unicodedata.normalize("NFC", word)).translate(LETTER_FORMS)


def usable(word: str) -> bool:
    return 2 <= len(word) <= 14 and URDU_LETTERS.fullmatch(word) is not None


def require(path: Path, package: str) -> Path:
    if not path.exists():
        sys.exit(f"make-urdu-word-list: {path} is missing; install the Debian package {package}")
    return path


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


def lexicon_forms() -> dict[str, tuple[set[str], set[str], set[str]]]:
    """Surface form → (its part-of-speech tags, its lemmas, its places in their paradigms)."""
    expansion = subprocess.run(["lt-expand", str(require(LEXICON, "apertium-urd"))],
                               check=True, capture_output=True, text=True).stdout
    forms: dict[str, tuple[set[str], set[str], set[str]]] = defaultdict(lambda: (set(), set(), set()))
    for line in expansion.splitlines():
        match = EXPANSION.match(line)
        if not match:
            continue
        surface, tag, rest = match.groups()
        # The future is tagged on main verbs, auxiliaries (سکینگے) and the copula (ہونگے) alike.
        if "<fut>" in rest or tag == "vblex" and HAMZA_LEFT_OUT.search(surface) or IMPOSSIBLE.search(surface):
            continue
        lemma = line.split(":")[-1].split("<")[0]
        tags, lemmas, slots = forms[normalize(surface)]
        tags.add(tag)
        lemmas.add(normalize(lemma))
        slots.add(tag + rest)
    return forms


def corpus_texts() -> list[str]:
    texts = []
    for path in CLDR_TEXTS:
        texts += [element.text for element in ElementTree.parse(require(path, "unicode-cldr-core")).iter()
                  if element.text and element.text.strip()]
    with zipfile.ZipFile(require(BROWSER_LANGPACK, "firefox-esr-l10n-ur")) as langpack:
        texts += [langpack.read(name).decode("utf-8", "replace") for name in langpack.namelist()
                  if name.endswith((".ftl", ".properties", ".dtd", ".json"))]
    for catalogue, package in TRANSLATIONS.items():
        texts.append(subprocess.run(["msgunfmt", str(require(catalogue, package))], check=True, capture_output=True,
                                    text=True).stdout)
    return texts


def cldr_names() -> list[str]:
    tree = ElementTree.parse(CLDR_URDU)
    names = []
    for path in ("localeDisplayNames/languages/language", "localeDisplayNames/territories/territory",
                 ".//monthWidth[@type='wide']/month", ".//dayWidth[@type='wide']/day"):
        names += [element.text for element in tree.getroot().iterfind(path) if element.text]
    return [word for name in names for word in name.split()]


def regular_inflection(word: str, known: set[str]) -> bool:
    """A verb's participle (بہتا of بہنا) or the plural/oblique of a word in ا (کمرے of کمرا)."""
    return (word[-2:] in ("تا", "تی", "تے") and word[:-2] + "نا" in known) or \
        (word[-1] in "ےی" and word[:-1] + "ا" in known)


def fragment(word: str, known: set[str], lexicon: dict, counts: Counter) -> bool:
    """A piece of the graph cut before its final noon (پاکستا of پاکستان), found nowhere else."""
    return word not in lexicon and counts[word] == 0 and word[-1] in "اوی" and \
        (word + "ن" in known or word + "ں" in known) and not regular_inflection(word, known)


def source_files() -> list[Path]:
    """Every file the list is made from, for a build that remakes it when one changes."""
    return [*TESSDATA, LEXICON, *CLDR_TEXTS, BROWSER_LANGPACK, *TRANSLATIONS]


def main() -> None:
    if sys.argv[1:] == ["--sources"]:
        print("\n".join(str(path) for path in source_files()))
        return
    out_words, out_sources = Path(sys.argv[1]), Path(sys.argv[2])
    counts = Counter(normalize(run) for text in corpus_texts() for run in WORD_RUN.findall(text))
    lexicon = {word: entry for word, entry in lexicon_forms().items() if usable(word)}
    graph = [word for word in dict.fromkeys(map(normalize, tesseract_words() + cldr_names()))
             if usable(word) and not JOINED_FUTURE.search(word)]
    graph_set = set(graph)
    known = graph_set | lexicon.keys()
    graph = [word for word in graph if not fragment(word, known, lexicon, counts)]
    graph_set = set(graph)

    # A lemma is as common as its forms are in the text and in the graph (itself drawn from text).
    lemma_counts: Counter[str] = Counter()
    # A place in a paradigm (the feminine imperfect participle, the plural oblique) is as common as
    # the share of its forms that the graph holds.
    slot_forms: Counter[str] = Counter()
    slot_hits: Counter[str] = Counter()
    for word, (_, lemmas, slots) in lexicon.items():
        for lemma in lemmas:
            lemma_counts[lemma] += counts[word] + (word in graph_set)
        for slot in slots:
            slot_forms[slot] += 1
            slot_hits[slot] += word in graph_set
    first_seen = {word: index for index, word in enumerate(dict.fromkeys([*graph, *lexicon]))}

    def order(word: str) -> tuple:
        tags, lemmas, slots = lexicon.get(word, (set(), set(), set()))
        lemma = max((lemma_counts[lemma] for lemma in lemmas), default=0)
        slot = max((slot_hits[slot] / slot_forms[slot] for slot in slots), default=0)
        return (-counts[word], 0 if tags & CLOSED_CLASSES else 1,
                0 if word in graph_set else 1, -(1 + lemma) * slot, len(word), first_seen[word])

    ordered = sorted(first_seen, key=order)[:LIST_SIZE]
    out_words.parent.mkdir(parents=True, exist_ok=True)
    out_words.write_text("".join(word + "\n" for word in ordered), encoding="utf-8")
    catalogues = ", ".join(f"{path.name} of {package}" for path, package in TRANSLATIONS.items())
    out_sources.write_text(
        "The Urdu word list (urdu-words.txt) was made by Varqel's scripts/dictionaries/make-urdu-word-list.py from:\n\n"
        f"- apertium-urd ({LEXICON}): the word forms of the Urdu lexicon of Apertium, expanded with\n"
        "  lt-expand of lttoolbox; GNU General Public License version 3 (/usr/share/doc/apertium-urd/copyright).\n"
        f"- tesseract-ocr-urd ({TESSDATA[-1]}): the Urdu word graph of Tesseract OCR, Apache License 2.0\n"
        "  (/usr/share/doc/tesseract-ocr-urd/copyright).\n"
        f"- unicode-cldr-core ({CLDR}): Urdu names of languages, territories, months and days, and Urdu\n"
        "  text counted for the order; Unicode License (/usr/share/doc/unicode-cldr-core/copyright).\n"
        f"- firefox-esr-l10n-ur ({BROWSER_LANGPACK}): Urdu text of the browser's language pack, counted\n"
        "  for the order only; Mozilla Public License 2.0 (/usr/share/doc/firefox-esr-l10n-ur/copyright).\n"
        f"- the Urdu translations {catalogues}, counted for the order only;\n"
        "  each under its program's licence (the copyright file of its package under /usr/share/doc).\n\n"
        f"{len(ordered)} words of {len(first_seen)} found, normalised, 2 to 14 letters each, commonest first.\n",
        encoding="utf-8")


if __name__ == "__main__":
    main()
