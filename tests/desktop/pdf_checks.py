"""The vector PDF in the desktop program: what the frame's font lacks, and the order of the
text that is copied out of the PDF."""
import json
import os
import re
import time

from desktop_e2e import (RECORD_LAYOUT_CALLS, TOP, answer_panel, check, click_button, element, expect, export_pdf,
                         export_statuses, ink_rows_below, open_pages, open_urdu_pages, page_picture, poppler, press,
                         start_clean, urdu_frame, wait_for_page, wait_until)
from import_checks import answer_save_panel_with_whole_name, message_text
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


def prose_paragraph():
    """A paragraph of Urdu prose that runs over several lines of a page."""
    with open(os.path.join(TOP, "ui", "e2e", "fixtures", "urdu-prose.txt"), encoding="utf-8") as f:
        return f.readline().strip()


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


# The editor's first lines of a frame: for each, its text and its box relative to the page.
SCREEN_LINES = """const page = document.querySelector('.page[data-page-id]');
    const editor = page.querySelector('.text-frame--page .text-frame-edit');
    const pageBox = page.getBoundingClientRect(), zoom = pageBox.width / page.offsetWidth;
    const node = editor.querySelector('div').firstChild, range = document.createRange(), lines = [];
    for (const word of node.data.matchAll(/\\S+/g)) {
      range.setStart(node, word.index);
      range.setEnd(node, word.index + word[0].length);
      const box = [...range.getClientRects()].find(r => r.width > 0 && r.height > 0);
      if (!box) continue;
      const centre = box.top + box.height / 2, last = lines[lines.length - 1];
      // boxes of Nastaliq are taller than the line's advance: lines are told apart by their centres
      if (!last || Math.abs(centre - last.centre) > 0.35 * box.height) lines.push({from: word.index, centre});
      lines[lines.length - 1].to = word.index + word[0].length;
    }
    return lines.map(line => {
      range.setStart(node, line.from);
      range.setEnd(node, line.to);
      const box = range.getBoundingClientRect();
      return {text: node.data.slice(line.from, line.to),
              left: (box.left - pageBox.left) / zoom, right: (box.right - pageBox.left) / zoom,
              bottom: (box.bottom - pageBox.top) / zoom};
    });"""


def host_layout(s, text, frame_width):
    """The host's layout of the text in Noto Nastaliq Urdu 32 px, lines broken by the host, in the PDF's width."""
    return s.run_async("""
        fetch('/fonts/NotoNastaliqUrdu-Regular.ttf').then(r => r.arrayBuffer()).then(async buffer => {
          const layout = await window.__VARQEL__.invoke('layout_text',
            {text: arguments[0], fontBytes: new Uint8Array(buffer), fontSize: 32, frameWidth: arguments[1], pad: 0});
          done(layout.lines.map(line => line.width));
        }, e => done(String(e)));
    """, text, frame_width)


# Whether the text stays on one line in a copy of the page's editor of the given width.
FITS_ON_SCREEN = """const editor = document.querySelector('.page .text-frame--page .text-frame-edit');
    const box = document.createElement('div'), copy = editor.cloneNode(false);
    copy.removeAttribute('contenteditable');
    copy.textContent = arguments[0];
    box.append(copy);
    editor.closest('.page').append(box);
    const height = width => (box.style.cssText = `position: absolute; left: 0; top: 0; width: ${width}px`,
                             copy.getBoundingClientRect().height);
    const fits = height(arguments[1]) === height(5000);
    box.remove();
    return fits;"""


@check
def a_line_that_just_fits_on_screen_keeps_its_last_word_in_the_pdf(s, home):
    keys = XKeys()
    wait_for_page(s)
    paragraph = prose_paragraph()
    frame = urdu_frame("frame-1", paragraph, fontSize=32)
    open_pages(s, keys, home, "fits", [{"id": "page-1", "width": 794, "height": 1123, "frames": [frame]}])
    # A line of the editor set alone in a frame a pixel narrower than the host measures it, where
    # the web view still fits it: left to itself the host would move its last word down.
    tried = []
    for line in s.run(SCREEN_LINES):
        width = -(-host_layout(s, line["text"], 5000)[0] // 1) - 1
        tried.append((width, s.run(FITS_ON_SCREEN, line["text"], width)))
        if tried[-1][1]:
            break
    else:
        raise AssertionError(f"no line of the prose fits on screen where the host breaks it: {tried}")
    expect(len(host_layout(s, line["text"], width)), 2, "lines of the host's own breaking")
    frame.update(text=line["text"], html=f"<div>{line['text']}</div>", width=width)
    open_pages(s, keys, home, "fits", [{"id": "page-1", "width": 794, "height": 1123, "frames": [frame]}])
    shown = s.run(SCREEN_LINES)
    expect([l["text"] for l in shown], [line["text"]], "the line on screen")
    pdf = export_pdf(s, keys, os.path.join(home, "docs", "fits-out"))
    # The line's ink, all of it on the line: nothing moved down to a second line.
    picture_width, _, pixels = page_picture(pdf, 1, "line")
    left, right = int(shown[0]["left"]), int(shown[0]["right"])
    if not any(pixels[y * picture_width + x] < 128 for y in range(40, int(shown[0]["bottom"])) for x in range(left, right)):
        raise AssertionError("the PDF draws nothing where the line is on screen")
    inked = ink_rows_below(pdf, 1, shown[0])
    if inked:
        raise AssertionError(f"the PDF draws ink {inked[-1] - shown[0]['bottom']:.0f} px below the line on screen: "
                             "a word moved to a second line")
    start_clean(s)


# Every word of the page's frames as the web view boxes it, in page pixels.
EDITOR_WORDS = """const page = document.querySelector('.page[data-page-id]');
    const pageBox = page.getBoundingClientRect(), zoom = pageBox.width / page.offsetWidth;
    const range = document.createRange(), words = [];
    for (const editor of page.querySelectorAll('.text-frame-edit'))
    for (let walker = document.createTreeWalker(editor, NodeFilter.SHOW_TEXT), node = walker.nextNode(); node;
         node = walker.nextNode()) {
      for (const word of node.data.matchAll(/\\S+/g)) {
        range.setStart(node, word.index);
        range.setEnd(node, word.index + word[0].length);
        // WebKit adds an empty box at the end of the line before for a word that starts a line.
        const boxes = [...range.getClientRects()].filter(r => r.width > 1 && r.height > 0);
        const edge = (side, pick) => (pick(...boxes.map(r => r[side])) - pageBox[side === 'right' ? 'left' : side === 'bottom' ? 'top' : side]) / zoom;
        words.push({text: word[0], frame: editor.closest('[data-frame-id]').getAttribute('data-frame-id'), left: edge('left', Math.min), right: edge('right', Math.max),
                    top: edge('top', Math.min), bottom: edge('bottom', Math.max)});
      }
    }
    return words;"""


def pdf_words(pdf):
    """The words of the PDF's first page with their boxes in page pixels, as poppler reads them."""
    out = poppler("pdftotext", "-bbox", "-f", "1", "-l", "1", pdf, "-")
    found = re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>', out)
    return [{"text": re.sub("[\u202a-\u202e]", "", text), "left": float(x0) / 0.75, "top": float(y0) / 0.75,
             "right": float(x1) / 0.75, "bottom": float(y1) / 0.75} for x0, y0, x1, y1, text in found]


@check
def the_text_layer_puts_each_word_where_the_page_shows_it(s, home):
    keys = XKeys()
    wait_for_page(s)
    prose = prose_paragraph()
    # The main frame: a long paragraph over several lines and short lines of Urdu, Western and
    # Urdu digits, where the words are placed from the host's layout. Below it a frame with
    # English among Urdu, whose words the page measures.
    text = "\n".join([prose, "سال 2024", "۱۲۵۰ صفحات", "کتاب", "اس سال 2024 میں ۱۲۵۰ نئی کتابیں"])
    mixed = "یہ Urdu Press کی کتاب ہے\nPress 2024 میں"
    frames = [urdu_frame("frame-1", text, height=700, html="".join(f"<div>{line}</div>" for line in text.split("\n"))),
              urdu_frame("frame-2", mixed, y=800, height=200, isPageFrame=False,
                         html="".join(f"<div>{line}</div>" for line in mixed.split("\n")))]
    open_pages(s, keys, home, "placed", [{"id": "page-1", "width": 794, "height": 1123, "frames": frames}])
    shown = s.run(EDITOR_WORDS)
    written = pdf_words(export_pdf(s, keys, os.path.join(home, "docs", "placed-out")))
    # poppler gives each word's characters in the order they are drawn: compared as sets of letters.
    letters = lambda w: "".join(sorted(w["text"]))  # noqa: E731
    expect(sorted(map(letters, written)), sorted(map(letters, shown)), "the words of the text layer")
    # Each placed word against the PDF's word of the same letters nearest to it: on the same line,
    # over the word the page shows.
    far = []
    for word in (w for w in shown if w["frame"] == "frame-1"):
        centre = ((word["left"] + word["right"]) / 2, (word["top"] + word["bottom"]) / 2)
        nearest = min((w for w in written if letters(w) == letters(word)),
                      key=lambda w: abs((w["left"] + w["right"]) / 2 - centre[0]) + abs((w["top"] + w["bottom"]) / 2 - centre[1]))
        x = (nearest["left"] + nearest["right"]) / 2
        dy = (nearest["top"] + nearest["bottom"]) / 2 - centre[1]
        if not word["left"] - 2 <= x <= word["right"] + 2 or abs(dy) > 28 * 1.7 / 3:
            far.append((word["text"], round(x - centre[0], 1), round(dy, 1)))
    if far:
        raise AssertionError(f"words of the text layer away from the page's (text, dx, dy in px): {far}")
    start_clean(s)


# The line starts every layout_text call asked for, by the call's text.
LINE_STARTS_ASKED = """return Object.fromEntries(window.layoutCalls.filter(call => call.args)
    .map(call => [call.args.text, call.args.lineBreaks ?? null]));"""

# Waits until the page has measured the line starts of the document as it stands, then counts
# what changes in its off-screen copy from there on: an export that measures a frame again
# fills the copy with the frame's text.
MEASURED_AHEAD_THEN_WATCH_THE_COPY = """window.varqelMeasuredAhead().then(() => {
      window.copyChanges?.disconnect();
      window.copyChanges = new MutationObserver(records => {
        window.copyChanged += records.filter(r => r.target.closest?.('.page-flow-measure')).length;
      });
      window.copyChanged = 0;
      copyChanges.observe(document.body, {subtree: true, childList: true, characterData: true});
      done(true);
    });"""

# Where the lines of each frame's editor begin on the page, in characters of its text, read a
# box per word from the one text node of each paragraph; a paragraph's first line is left out.
EDITOR_LINE_STARTS = """const starts = {}, range = document.createRange();
    for (const frame of document.querySelectorAll('.page [data-frame-id]')) {
      const editor = frame.querySelector('.text-frame-edit');
      if (!editor) continue;
      const found = starts[frame.getAttribute('data-frame-id')] = [];
      let characters = 0;
      for (const block of editor.children) {
        let previous = null;
        for (const node of block.childNodes) {
          if (node.nodeType !== Node.TEXT_NODE) continue;
          for (const word of node.data.matchAll(/\\S+/g)) {
            range.setStart(node, word.index);
            range.setEnd(node, word.index + word[0].length);
            const box = [...range.getClientRects()].find(r => r.width > 0 && r.height > 0);
            if (!box) continue;
            const centre = box.top + box.height / 2;
            if (previous && Math.abs(centre - previous.centre) > 0.35 * Math.max(box.height, previous.height))
              found.push(characters + Array.from(node.data.slice(0, word.index)).length);
            previous = {centre, height: box.height};
          }
          characters += Array.from(node.data).length;
        }
        characters += 1;
      }
    }
    return starts;"""


@check
def the_pdf_breaks_lines_where_the_editor_shows_them_for_long_short_and_mixed_lines(s, home):
    keys = XKeys()
    wait_for_page(s)
    prose = prose_paragraph()
    # Long and short lines, English and digits among Urdu, single letters: in three frames of
    # other widths, so lines end at other words.
    mixed = ("یہ Urdu Press کی کتاب ہے اور سال 2024 میں اس ادارے نے ۱۲۵۰ نئی کتابیں شائع کیں، "
             "جن میں English poetry اور تاریخ (history) دونوں شامل تھیں۔")
    letters = " ".join("abcdefghijklmnopqrstuvwxyz" * 2)
    texts = {"frame-1": [prose[:300], "سال 2024", "کتاب", mixed],
             "frame-2": [mixed, "۱۲۵۰", f"کتاب {letters} دو"],
             "frame-3": [prose[:160], "2024 اور ۱۲۵۰", "Press"]}
    place = {"frame-1": {"width": 714, "height": 600, "isPageFrame": False},
             "frame-2": {"y": 650, "width": 523, "height": 300, "isPageFrame": False},
             "frame-3": {"x": 300, "y": 960, "width": 301, "height": 150, "isPageFrame": False}}
    frames = [urdu_frame(key, "\n".join(lines), html="".join(f"<div>{line}</div>" for line in lines), **place[key])
              for key, lines in texts.items()]
    open_pages(s, keys, home, "line-starts", [{"id": "page-1", "width": 794, "height": 1123, "frames": frames}])
    shown = s.run(EDITOR_LINE_STARTS)
    s.run(RECORD_LAYOUT_CALLS)
    # The page measures the frames' line starts once the document is still, ahead of an export.
    s.run_async(MEASURED_AHEAD_THEN_WATCH_THE_COPY)
    export_pdf(s, keys, os.path.join(home, "docs", "line-starts-out"))
    expect(s.run("return window.copyChanged;"), 0, "changes to the off-screen copy while exporting a still document")
    asked = s.run(LINE_STARTS_ASKED)
    for frame in frames:
        if len(shown[frame["id"]]) < 2:
            raise AssertionError(f"{frame['id']} shows too few broken lines to tell anything: {shown[frame['id']]}")
        expect(asked.get(frame["text"]), shown[frame["id"]], f"line starts the PDF asks for in {frame['id']}")
    # The page keeps the line starts it measured: words typed at the start of a frame move every
    # line start, and the next export asks for them as the editor then shows them.
    editor = element(s, ".page [data-frame-id=frame-2] .text-frame-edit")
    s.command("POST", f"/element/{editor}/click", {})
    # the click selects the frame, which draws it again: keys typed before it settles are lost
    time.sleep(0.5)
    press(s, "\ue009", "\ue011")  # Ctrl+Home
    added = "نئی کتاب "
    s.command("POST", f"/element/{editor}/value", {"text": added})
    if not wait_until(lambda: s.run("return document.querySelector('.page [data-frame-id=frame-2] .text-frame-edit')"
                                    ".textContent.replace(/\\u00a0/g, ' ').startsWith(arguments[0]);", added)):
        raise AssertionError("the words typed into frame-2 do not show: " + s.run(
            "return document.querySelector('.page [data-frame-id=frame-2] .text-frame-edit').textContent.slice(0, 60);"))
    s.run("document.activeElement?.blur();")
    time.sleep(1)
    shown = s.run(EDITOR_LINE_STARTS)
    s.run(RECORD_LAYOUT_CALLS)
    s.run_async(MEASURED_AHEAD_THEN_WATCH_THE_COPY)
    export_pdf(s, keys, os.path.join(home, "docs", "line-starts-again"))
    expect(s.run("return window.copyChanged;"), 0, "changes to the off-screen copy while exporting the typed document")
    again = [starts for text, starts in s.run(LINE_STARTS_ASKED).items() if text.replace("\u00a0", " ").startswith(added)]
    expect(again, [shown["frame-2"]], "line starts the second PDF asks for in the typed frame-2")
    s.run("window.copyChanges.disconnect(); window.stopRecordingLayoutCalls();")
    start_clean(s)


def export_pdf_named(s, keys, path):
    """File ▸ Export PDF… and the dialog's Export PDF…, the save panel's whole name replaced by the path."""
    press(s, "\ue009", "\ue008", "e")
    click_button(s, "Export PDF…", "[data-testid=print-dialog]")
    answer_save_panel_with_whole_name(keys, "Save", path)


def print_status(s):
    return s.run("return document.querySelector('[data-testid=print-status]')?.textContent ?? null;")


@check
def export_pdf_adds_the_extension_to_a_bare_name_and_asks_before_replacing_that_file(s, home):
    keys = XKeys()
    open_urdu_pages(s, keys, home, texts=["اردو زبان"], name="bare-name")
    docs = os.path.join(home, "docs", "bare")
    os.makedirs(docs, exist_ok=True)
    book, written = os.path.join(docs, "book"), os.path.join(docs, "book.pdf")
    export_pdf_named(s, keys, book)
    if not wait_until(lambda: (print_status(s) or "").startswith("Exported ✓"), 60):
        raise AssertionError(f"no “Exported ✓” after Export PDF: {print_status(s)!r}")
    expect(print_status(s), f"Exported ✓ {written}", "status after Export PDF")
    expect(sorted(os.listdir(docs)), ["book.pdf"], "files written")
    expect(words(poppler("pdftotext", "-raw", written, "-")), ["اردو", "زبان"], "words of the PDF")
    wait_until(lambda: not s.run("return !!document.querySelector('[data-testid=print-dialog]');"), 5)
    # The panel showed “book”, not book.pdf: replacing book.pdf is asked; Cancel keeps it.
    with open(written, "wb") as f:
        f.write(b"keep me")
    export_pdf_named(s, keys, book)
    expect(message_text("Export PDF"), f"“{written}” already exists.\n\nReplace it?", "question")
    keys.key("Escape")
    if not wait_until(lambda: not (print_status(s) or "").startswith(("Rendering", "Exported")), 20):
        raise AssertionError(f"the dialog after Cancel says {print_status(s)!r}")
    expect(open(written, "rb").read(), b"keep me", "book.pdf after Cancel")
    click_button(s, "Export PDF…", "[data-testid=print-dialog]")
    answer_save_panel_with_whole_name(keys, "Save", book)
    message_text("Export PDF")
    keys.key("Return")
    if not wait_until(lambda: open(written, "rb").read(4) == b"%PDF", 60):
        raise AssertionError("Replace did not write the PDF: " + repr(print_status(s)))
    expect(sorted(os.listdir(docs)), ["book.pdf"], "files written after Replace")
    start_clean(s)
