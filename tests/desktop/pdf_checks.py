"""The vector PDF in the desktop program: what the frame's font lacks, and the order of the
text that is copied out of the PDF."""
import json
import os
import re

from desktop_e2e import (answer_panel, check, expect, export_pdf, export_statuses, poppler, press, start_clean, wait_for_page,
                         wait_until)
from xkeys import XKeys

# English words, the Arabic comma and question mark, the Urdu full stop, a diacritic, Western
# and Urdu digits, and a character that no font of the program has.
MIXED_TEXT = "یہ Urdu Press ہے، دلِ ناداں تجھے ہوا کیا ہے؟ سال 2024 اور ۱۲۵۰ میں۔ ☃"
NOWHERE = "☃"


def open_document(s, keys, home, name, texts):
    """Opens a .vqm of A4 pages, one per text, whose main frames hold them in Noto Nastaliq Urdu 28 px."""
    docs = os.path.join(home, "docs")
    os.makedirs(docs, exist_ok=True)
    pages = [{"id": f"page-{i}", "width": 794, "height": 1123, "frames": [{
        "id": f"frame-{i}", "x": 40, "y": 40, "width": 714, "height": 1043, "kind": "text", "isPageFrame": True,
        "text": text, "html": f"<div>{text}</div>", "fontKey": "noto-nastaliq", "fontSize": 28, "lang": "ur",
        "dir": "rtl", "align": "right", "lineHeight": 1.7}]} for i, text in enumerate(texts)]
    with open(os.path.join(docs, name + ".vqm"), "w", encoding="utf-8") as f:
        json.dump({"version": 1, "pages": pages}, f, ensure_ascii=False)
    start_clean(s)
    s.run_async("document.fonts.ready.then(() => done(true));")
    # On a busy machine the panel can miss the first keys of the path: then it is asked again.
    for _attempt in range(2):
        if keys.window_shown("Open"):
            keys.key("Escape")
        press(s, "\ue009", "o")
        answer_panel(keys, "Open", os.path.join(docs, name + ".vqm"))
        if wait_until(lambda: s.command("GET", "/title") == f"{name} - Varqel Multiplatform", 15):
            break
    else:
        raise AssertionError(f"the title after opening is {s.command('GET', '/title')!r}")
    s.run_async("document.fonts.ready.then(() => done(true));")


def words(text):
    """The words of pdftotext's output without the direction marks it adds around runs."""
    return re.sub("[\u202a-\u202e]", "", text).split()


@check
def latin_in_a_nastaliq_frame_is_drawn_and_searchable_and_a_character_no_font_has_is_named(s, home):
    keys = XKeys()
    # An earlier check may have just reloaded the page.
    wait_for_page(s)
    s.run_async("document.fonts.ready.then(() => done(true));")
    # The host draws the English words from the interface font, not as missing-glyph boxes.
    latin = s.run_async("""
        fetch('/fonts/NotoNastaliqUrdu-Regular.ttf').then(r => r.arrayBuffer()).then(async buffer => {
          const text = arguments[0];
          const layout = await window.__VARQEL__.invoke('layout_text',
            {text, fontBytes: new Uint8Array(buffer), fontSize: 28, frameWidth: 714});
          const from = new TextEncoder().encode(text.slice(0, text.indexOf('Urdu'))).length;
          const glyphs = layout.lines.flatMap(l => l.glyphs).filter(g => g.cluster >= from && g.cluster < from + 10);
          done({glyphs: glyphs.length, boxes: glyphs.filter(g => g.glyph_id === 0).length,
                stand_in: glyphs.filter(g => g.font === 2 && g.path).length, missing: layout.missing});
        }, e => done(String(e)));
    """, f"یہ Urdu Press ہے {NOWHERE}")
    expect(latin, {"glyphs": 10, "boxes": 0, "stand_in": 9, "missing": [ord(NOWHERE)]}, "layout of “Urdu Press”")

    open_document(s, keys, home, "mixed", [MIXED_TEXT])
    pdf = export_pdf(s, keys, os.path.join(home, "docs", "mixed-out"))
    note = export_statuses(s)[-1]
    if f"No font has “{NOWHERE}” (U+2603)" not in note:
        raise AssertionError(f"the export does not name the character no font has: {note!r}")
    # In content order the English words follow each other. (WebKit measures a word inside an
    # English run among Urdu as the whole run, so -raw may put them on two lines.)
    raw = words(poppler("pdftotext", "-raw", pdf, "-"))
    if "Urdu" not in raw or raw[raw.index("Urdu") + 1] != "Press":
        raise AssertionError(f"pdftotext -raw does not find “Urdu Press”: {raw}")
    # Words in reading order, with ؟ and ۔ kept at their word's end and digits the right way round.
    tail = "ناداں تجھے ہوا کیا ہے؟ سال 2024 اور ۱۲۵۰ میں۔".split()
    expect(raw[-len(tail):], tail, "the last words of pdftotext -raw")
    start_clean(s)
