"""Desktop checks of File ▸ Import (InPage, PDF, Text) and File ▸ Export As Text, run in the
real program on real files. The commands are run by id, as the menus run them."""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from desktop_e2e import (PROGRAM, TOP, XKeys, answer_panel, check, dismiss_message, expect, export_pdf, open_pages,
                         open_urdu_pages, poppler, press, profile_env, set_pdf_embed_fonts, start_clean, urdu_frame,
                         wait_for_page, wait_until)
from webdriver import Session

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "inpage"))
import inpage_fixtures  # noqa: E402

TITLE_SUFFIX = " - Varqel Multiplatform"
LOG_NOTE = re.compile(r" The details were saved in vqr_error\.log \(.+\)\.$")


def run_command(s, command_id):
    s.run("setTimeout(() => window.varqelCommands.run(arguments[0]), 0); return true;", command_id)


def message_text(title, seconds=20):
    """The text of the native message box with this title (read through the accessibility bus)."""
    keys = XKeys()
    if not keys.wait_for_window(title, seconds):
        raise AssertionError(f"no “{title}” message box; the windows are {[name for _, name in keys._titles()]}")
    for _ in range(50):
        found = subprocess.run(["/usr/bin/python3", os.path.join(HERE, "message_text.py")],
                               capture_output=True, text=True)
        if found.returncode == 0 and found.stdout.strip():
            return found.stdout.strip()
        time.sleep(0.2)
    raise AssertionError(f"the text of the “{title}” message box could not be read")


def answer_save_panel_with_whole_name(keys, title, path):
    """Replaces the whole name the save panel offers (its extension too) with the path."""
    if not keys.wait_for_window(title):
        raise AssertionError(f"no “{title}” panel")
    keys.key("a", "Control_L")
    keys.type(path)
    # The location field may complete the typed name inline (notes → notes.txt when that file is
    # there), selecting what it adds: Delete takes the completion away.
    time.sleep(0.5)
    keys.key("Delete")
    keys.key("Return")


def docs_folder(home):
    docs = os.path.join(home, "docs")
    os.makedirs(docs, exist_ok=True)
    return docs


def title(s):
    return s.command("GET", "/title")


def save_document_json(s, keys, path):
    """Save As into path (without .vqm) and the saved document."""
    press(s, "\ue009", "\ue008", "s")
    answer_panel(keys, "Save", path)
    if not wait_until(lambda: os.path.exists(path + ".vqm")):
        raise AssertionError("Save As wrote nothing")
    time.sleep(0.3)
    with open(path + ".vqm", encoding="utf-8") as f:
        return json.load(f)


def sentence_paragraph(words=3000):
    """One paragraph of 3000 UTF-16 units: Urdu sentences of varying length."""
    text, i = "", 0
    while len(text) < words:
        text += " ".join(["کتاب", "ہے", "یہ", "سال", "اردو"][(i + k) % 5] for k in range(3 + i % 7))
        text += "۔ " if i % 2 == 0 else " "
        i += 1
    return text[:words].rstrip() + "۔"


@check
def inpage_import_paginates_a_record_file_onto_a4_pages_with_its_name_and_message(s, home):
    keys = XKeys()
    docs = docs_folder(home)
    paragraph = sentence_paragraph()
    path = os.path.join(docs, "Kitab.INP")
    with open(path, "wb") as f:
        f.write(inpage_fixtures.inpage_file(paragraph))
    start_clean(s)
    run_command(s, "file.importInpage")
    answer_panel(keys, "Open", path)
    text = message_text("InPage import")
    match = re.match(r"Imported 1 paragraphs \(([\d,]+) words\) onto (\d+) pages\.\n\n(.*)$", text, re.S)
    if not match:
        raise AssertionError(f"the message reads {text!r}")
    expect(int(match.group(1).replace(",", "")), len(paragraph.split()), "words counted")
    expect(match.group(3), "Text was recovered from the InPage record format. Fonts, frames and page layout are not "
           "stored in a readable form and were not imported — the text has been paginated onto A4 pages.", "note")
    dismiss_message(keys, "InPage import")
    expect(title(s), "*Kitab" + TITLE_SUFFIX, "title")
    saved = save_document_json(s, keys, os.path.join(docs, "kitab-imported"))
    pages = [page["frames"][0]["text"] for page in saved["pages"]]
    expect(len(pages), int(match.group(2)), "pages in the message and in the document")
    rest = paragraph
    for page_text in pages[:-1]:
        if len(page_text) > 966 or len(page_text) <= 483:
            raise AssertionError(f"a page holds {len(page_text)} units")
        if not rest.startswith(page_text) or not (page_text.endswith("۔") or rest[len(page_text)] == " "):
            raise AssertionError("a page is not cut after a full stop or a space")
        rest = rest[len(page_text):].strip()
    expect(pages[-1], rest, "last page")
    frame = saved["pages"][0]["frames"][0]
    expect((frame["lang"], frame["fontKey"], frame["fontSize"], frame["isPageFrame"], saved["pages"][0]["width"]),
           ("ur", "noto-nastaliq", 28, True, 794), "imported frame")
    start_clean(s)


@check
def inpage_import_failure_names_the_log_and_keeps_the_open_document(s, home):
    keys = XKeys()
    docs = docs_folder(home)
    path = os.path.join(docs, "notes.inp")
    with open(path, "w", encoding="utf-8") as f:
        f.write("Plain notes that were never an InPage file.\n")
    open_urdu_pages(s, keys, home)
    before = title(s)
    run_command(s, "file.importInpage")
    answer_panel(keys, "Open", path)
    text = message_text("Import InPage")
    if not text.startswith("Couldn't import this InPage file.") or not LOG_NOTE.search(text):
        raise AssertionError(f"the message reads {text!r}")
    dismiss_message(keys, "Import InPage")
    time.sleep(0.3)
    expect(title(s), before, "title after the failed import")
    expect(s.run("return document.querySelectorAll('.page[data-page-id]').length;"), 3, "pages kept")
    folder = re.search(r"\((.+)\)\.$", LOG_NOTE.search(text).group(0)).group(1)
    with open(os.path.join(folder, "vqr_error.log"), encoding="utf-8") as f:
        log = f.read()
    if "import-inpage" not in log or "missing OLE2 container signature" not in log:
        raise AssertionError("the host's sentence is not in the error log under import-inpage")
    start_clean(s)


PDF_PAGES = ["سال 2024 میں ہم نے Varqel سے کتاب بنائی", "یہ کتاب ہے", "اردو زبان بہت پیاری ہے"]


def import_pdf(s, keys, path):
    run_command(s, "file.importPdf")
    answer_panel(keys, "Open", path)
    text = message_text("PDF import", 60)
    dismiss_message(keys, "PDF import")
    return text


def urdu_pages(numbered):
    """PDF_PAGES as A4 pages; with page numbers, which only the picture writer draws."""
    pages = [{"id": f"page-{900 + i}", "width": 794, "height": 1123, "frames": [urdu_frame(f"frame-{950 + i}", text)]}
             for i, text in enumerate(PDF_PAGES)]
    if numbered:
        for number, page in enumerate(pages, 1):
            page["pageNumber"] = {"value": number, "style": "decimal"}
    return pages


@check
def pdf_import_of_three_urdu_pages_from_either_writer_gives_back_the_same_words_in_rtl_urdu_frames(s, home):
    keys = XKeys()
    docs = docs_folder(home)
    for writer, numbered in (("vector", False), ("picture", True)):
        open_pages(s, keys, home, f"round-trip-{writer}", urdu_pages(numbered))
        pdf = export_pdf(s, keys, os.path.join(docs, f"round-trip-{writer}-out"))
        pictures = len(poppler("pdfimages", "-list", pdf).splitlines()[2:])
        expect(pictures, 3 if numbered else 0, f"page pictures in the {writer} PDF")
        start_clean(s)
        text = import_pdf(s, keys, pdf)
        expect(text.split("\n\n"), ["Imported 3 pages.", "3 pages had a text layer and were placed as editable frames.",
                                    "Images and vector graphics inside text pages are not imported yet; fonts are "
                                    "approximated by script."], f"message after importing the {writer} PDF")
        expect(title(s), f"*round-trip-{writer}-out" + TITLE_SUFFIX, "title")
        saved = save_document_json(s, keys, os.path.join(docs, f"round-trip-{writer}-imported"))
        expect([" ".join(f["text"] for f in page["frames"]).split() for page in saved["pages"]],
               [line.split() for line in PDF_PAGES], f"words of each page of the {writer} PDF")
        for page in saved["pages"]:
            for frame in page["frames"]:
                expect((frame["lang"], frame["fontKey"], frame["dir"], frame["isPageFrame"]),
                       ("ur", "noto-nastaliq", "rtl", False), f"frame imported from the {writer} PDF")
        start_clean(s)


@check
def pdf_import_of_pages_without_text_gives_one_picture_per_page(s, home):
    keys = XKeys()
    docs = docs_folder(home)
    set_pdf_embed_fonts(s, False)
    try:
        open_pages(s, keys, home, "no-text-layer", urdu_pages(numbered=False))
        pdf = export_pdf(s, keys, os.path.join(docs, "no-text-layer-out"))
        open_pages(s, keys, home, "no-text-layer-numbered", urdu_pages(numbered=True))
        our_picture_pdf = export_pdf(s, keys, os.path.join(docs, "no-text-layer-numbered-out"))
    finally:
        start_clean(s)
        set_pdf_embed_fonts(s, None)
    # And a PDF made of page pictures by another program.
    subprocess.run(["pdftoppm", "-r", "40", "-png", pdf, os.path.join(docs, "scan")], check=True)
    scans = sorted(p for p in os.listdir(docs) if p.startswith("scan") and p.endswith(".png"))
    picture_pdf = os.path.join(docs, "scans.pdf")
    subprocess.run(["img2pdf", *[os.path.join(docs, p) for p in scans], "-o", picture_pdf], check=True)
    for source in (pdf, our_picture_pdf, picture_pdf):
        text = import_pdf(s, keys, source)
        if "3 pages had no text (scanned images). They were placed as images." not in text.split("\n\n"):
            raise AssertionError(f"the message reads {text!r}")
        saved = save_document_json(s, keys, source[:-4] + "-imported")
        expect([[(f["kind"], f["src"][:23]) for f in page["frames"]] for page in saved["pages"]],
               [[("image", "data:image/jpeg;base64,")]] * 3, "picture frames of " + os.path.basename(source))
        start_clean(s)


@check
def pdf_import_of_a_two_column_urdu_page_gives_two_frames(s, home):
    keys = XKeys()
    docs = docs_folder(home)
    right = "یہ دائیں کالم کی پہلی سطر ہے\nیہ دائیں کالم کی دوسری سطر ہے"
    left = "یہ بائیں کالم کی پہلی سطر ہے\nیہ بائیں کالم کی دوسری سطر ہے"
    page = {"id": "page-980", "width": 794, "height": 1123, "frames": [
        urdu_frame("frame-981", right, x=420, y=60, width=334, height=300, isPageFrame=False),
        urdu_frame("frame-982", left, x=40, y=60, width=334, height=300, isPageFrame=False)]}
    open_pages(s, keys, home, "two-columns", [page])
    pdf = export_pdf(s, keys, os.path.join(docs, "two-columns-out"))
    start_clean(s)
    import_pdf(s, keys, pdf)
    saved = save_document_json(s, keys, os.path.join(docs, "two-columns-imported"))
    frames = sorted(saved["pages"][0]["frames"], key=lambda f: -f["x"])
    expect([f["text"].split() for f in frames], [right.split(), left.split()], "the two columns' words")
    start_clean(s)


# Words that end in a mark or an Arabic comma, after other words and at the start of a line,
# among English words and both kinds of digits.
# Words that end in a mark or an Arabic comma, among English words and both kinds of digits; the
# same lines as paragraphs of a LibreOffice document beside them.
MARKED_LINES_FIXTURE = os.path.join(TOP, "ui", "e2e", "fixtures", "marked-lines")
with open(MARKED_LINES_FIXTURE + ".txt", encoding="utf-8") as fixture:
    MARKED_LINES = fixture.read().splitlines()


def office_pdfs(folder, files):
    """The PDFs LibreOffice makes of the files (name → path of its contents), by name."""
    for name, source in files.items():
        shutil.copyfile(source, os.path.join(folder, name))
    subprocess.run(["soffice", f"-env:UserInstallation=file://{folder}/office-profile", "--headless", "--convert-to", "pdf",
                    "--outdir", folder, *[os.path.join(folder, name) for name in files]],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=180)
    return {name: os.path.join(folder, os.path.splitext(name)[0] + ".pdf") for name in files}


def pdfjs_texts(pdf):
    """The texts of pdf.js's text items on each page of the PDF (its warnings come before them)."""
    out = subprocess.run(["node", os.path.join(HERE, "pdfjs_texts.mjs"), pdf], capture_output=True, text=True, check=True)
    return json.loads(out.stdout.strip().splitlines()[-1])


def imported_words(s, keys, pdf, name):
    """The words of every page Import PDF makes of the PDF, in order, as saved."""
    import_pdf(s, keys, pdf)
    saved = save_document_json(s, keys, os.path.join(os.path.dirname(pdf), name))
    start_clean(s)
    return [" ".join(f["text"] for f in page["frames"]).split() for page in saved["pages"]]


@check
def pdf_import_gives_back_every_word_as_typed_from_this_program_and_from_libreoffice(s, home):
    keys = XKeys()
    docs = docs_folder(home)
    # This program's vector PDF, with its text layer: a Nastaliq page and a Naskh page.
    text = "\n".join(MARKED_LINES)
    open_pages(s, keys, home, "marked-words", [
        {"id": "page-990", "width": 794, "height": 1123, "frames": [urdu_frame("frame-991", text, html="".join(
            f"<div>{line}</div>" for line in MARKED_LINES))]},
        {"id": "page-992", "width": 794, "height": 1123, "frames": [urdu_frame("frame-993", text, fontKey="noto-naskh", html="".join(
            f"<div>{line}</div>" for line in MARKED_LINES))]}])
    pdf = export_pdf(s, keys, os.path.join(docs, "marked-words-out"))
    start_clean(s)
    typed = " ".join(MARKED_LINES).split()
    # A browser's PDF reader gives each word as one piece, its mark after its letter.
    expect(pdfjs_texts(pdf), [typed, typed], "pdf.js's text items of the vector PDF's pages")
    expect(imported_words(s, keys, pdf, "marked-words-imported"), [typed, typed], "words of the vector PDF's pages")
    # LibreOffice's PDFs of the same lines: a plain text file, and paragraphs in Naskh.
    made = office_pdfs(docs, {"office-plain.txt": MARKED_LINES_FIXTURE + ".txt",
                              "office-naskh.fodt": MARKED_LINES_FIXTURE + ".fodt"})
    for name, path in made.items():
        expect(imported_words(s, keys, path, name + "-imported"), [typed], f"words of LibreOffice's PDF of {name}")


URDU_1256 = "يہ ايک مختصر جملہ ہے.\nدوسري سطر، اور کچھ الفاظ!\n\nآخري سطر"


@check
def text_import_of_windows_1256_and_utf16_gives_the_same_paragraphs(s, home):
    keys = XKeys()
    docs = docs_folder(home)
    ansi = os.path.join(docs, "ansi.txt")
    subprocess.run(["iconv", "-f", "UTF-8", "-t", "WINDOWS-1256", "-o", ansi], input=URDU_1256.replace("\n", "\r\n"),
                   text=True, check=True)
    utf16 = os.path.join(docs, "utf16.txt")
    with open(utf16, "wb") as f:
        f.write(b"\xff\xfe" + URDU_1256.replace("\n\n", "\n\f").encode("utf-16-le"))
    texts = []
    for path in (ansi, utf16):
        start_clean(s)
        run_command(s, "file.importText")
        answer_panel(keys, "Import Text", path)
        name = os.path.basename(path)[:-4]
        if not wait_until(lambda: title(s) == "*" + name + TITLE_SUFFIX):
            raise AssertionError(f"the title after importing {name} is {title(s)!r}")
        saved = save_document_json(s, keys, os.path.join(docs, name + "-imported"))
        frame = saved["pages"][0]["frames"][0]
        texts.append(frame["text"])
        expect((frame["lang"], frame["dir"], len(saved["pages"])), ("ur", "rtl", 1), "imported frame")
    expect(texts, [URDU_1256, URDU_1256], "paragraphs from Windows-1256 and from UTF-16")
    start_clean(s)


@check
def export_as_text_writes_reading_order_and_asks_before_replacing_a_file_it_named(shared, shared_home):
    # A program of its own: in the shared one, the panels and message boxes of
    # the checks before leave the accessibility bus without the question's text.
    home = tempfile.mkdtemp(prefix="varqel-export-text-", dir=shared_home)
    env = profile_env(home)
    s = Session(PROGRAM, env)
    try:
        wait_for_page(s)
        export_as_text_in(s, home)
    finally:
        s.close()


def export_as_text_in(s, home):
    keys = XKeys()
    docs = docs_folder(home)
    page = {"id": "page-990", "width": 794, "height": 1123, "frames": [
        urdu_frame("frame-991", "متن کی پہلی سطر", y=100),
        urdu_frame("frame-992", "عنوان", x=200, y=80, width=400, height=60, isPageFrame=False)]}
    second = {"id": "page-993", "width": 794, "height": 1123, "frames": [
        urdu_frame("frame-994", "بائیں", x=40, y=60, width=300, height=100, isPageFrame=False),
        urdu_frame("frame-995", "دائیں", x=420, y=64, width=300, height=100, isPageFrame=False)]}
    open_pages(s, keys, home, "export-text", [page, second])
    notes = os.path.join(docs, "notes.txt")
    expected = "عنوان\n\nمتن کی پہلی سطر\n\nدائیں\n\nبائیں\n"
    run_command(s, "file.exportText")
    answer_save_panel_with_whole_name(keys, "Export As Text", os.path.join(docs, "notes"))
    if not wait_until(lambda: os.path.exists(notes)):
        raise AssertionError("notes.txt was not written")
    time.sleep(0.3)
    expect(open(notes, "rb").read(), expected.encode("utf-8"), "exported bytes")
    # The panel shows "notes", not notes.txt: replacing that is asked first.
    with open(notes, "w", encoding="utf-8") as f:
        f.write("keep me")
    run_command(s, "file.exportText")
    answer_save_panel_with_whole_name(keys, "Export As Text", os.path.join(docs, "notes"))
    question = message_text("Export As Text")
    expect(question, f"“{notes}” already exists.\n\nReplace it?", "question")
    keys.key("Escape")
    time.sleep(0.5)
    expect(open(notes, encoding="utf-8").read(), "keep me", "file after Cancel")
    run_command(s, "file.exportText")
    answer_save_panel_with_whole_name(keys, "Export As Text", os.path.join(docs, "notes"))
    message_text("Export As Text")
    keys.key("Return")
    if not wait_until(lambda: open(notes, encoding="utf-8").read() == expected):
        raise AssertionError("Replace did not write the text")
    start_clean(s)
