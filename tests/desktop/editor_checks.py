"""Typing, undo, paste and page flow in the desktop program's own web view."""
import json
import os
import re
import time

from desktop_e2e import (TOP, answer_panel, check, settled, click_main_frame, element, expect, export_pdf, ink_rows_below,
                         press, start_clean, wait_until)
from xkeys import XKeys

MAIN = ".page .text-frame--page .text-frame-edit"
CTRL, SHIFT, END = "\ue009", "\ue008", "\ue010"


def main_text(s):
    """The main frame's paragraphs, one a line, with no-break spaces read as spaces."""
    return s.run(f"""return [...document.querySelector('{MAIN}').children]
        .map(b => b.textContent.replace(/\\u00a0/g, ' ')).join('\\n');""")


def type_keys(s, text):
    editor = element(s, MAIN)
    s.command("POST", f"/element/{editor}/value", {"text": text})


def focus_main_frame_end(s):
    click_main_frame(s)
    # Keys typed before the new document's editor holds the focus would reach the old one.
    if not wait_until(lambda: s.run(f"return document.activeElement === document.querySelector('{MAIN}');")):
        raise AssertionError("the main frame does not take the focus")
    press(s, CTRL, END)


RECORD_TEXTS = f"""const editor = document.querySelector('{MAIN}');
    window.typedTexts = [];
    const text = () => [...editor.children].map(b => b.textContent.replace(/\\u00a0/g, ' ')).join('\\n');
    window.typedObserver = new MutationObserver(() => {{
        const now = text();
        if (typedTexts.length === 0 || typedTexts[typedTexts.length - 1][1] !== now) typedTexts.push([Date.now(), now]);
    }});
    typedObserver.observe(editor, {{subtree: true, childList: true, characterData: true}});"""


def undo_steps(texts, before=""):
    """The texts that Ctrl+Z gives back one after the other, by the joining rule: a step begins
    after white space or a pause of more than 1.2 s between two changes."""
    starts = []
    previous_time, previous = None, before
    for when, text in texts:
        if previous == "" or previous[-1].isspace() or previous_time is None or when - previous_time > 1200:
            starts.append(previous)
        previous_time, previous = when, text
    return list(reversed(starts))


@check
def ctrl_z_takes_back_the_last_typed_word_not_its_last_letter(s, home):
    start_clean(s)
    focus_main_frame_end(s)
    s.run(RECORD_TEXTS)
    type_keys(s, "salam ")
    time.sleep(1.3)
    type_keys(s, "kitab")
    texts = s.run("typedObserver.disconnect(); return typedTexts;")
    expect(main_text(s), "سالام کیتاب", "phonetic typing")
    # "سالام " unless the page paused for more than 1.2 s inside the second word
    expected = undo_steps(texts)[0]
    press(s, CTRL, "z")
    if not wait_until(lambda: main_text(s) == expected, 3):
        raise AssertionError(f"one Ctrl+Z left {main_text(s)!r}, not {expected!r}")
    start_clean(s)


@check
def a_hundred_and_ten_typed_words_are_undone_word_by_word_as_far_as_the_history_reaches(s, home):
    start_clean(s)
    focus_main_frame_end(s)
    s.run(RECORD_TEXTS)
    words = ["kitab", "qalam", "ghar", "pani", "dil"]
    for burst in range(10):
        type_keys(s, "".join(f"{words[(burst + i) % len(words)]} " for i in range(11)))
    texts = s.run("typedObserver.disconnect(); return typedTexts;")
    expect(len(texts[-1][1].split()), 110, "words typed")
    # A page as busy as a test machine can pause between two letters; the steps follow the typing's times.
    expected = undo_steps(texts)[:100]
    whole_words = sum(1 for text in expected if text == "" or text.endswith(" "))
    if whole_words < 90:
        raise AssertionError(f"only {whole_words} of 100 undo steps end between words")
    for step, text in enumerate(expected, 1):
        press(s, CTRL, "z")
        if not wait_until(lambda: main_text(s) == text, 3):
            raise AssertionError(f"Ctrl+Z number {step} left {main_text(s)[-40:]!r}, not {text[-40:]!r}")
    press(s, CTRL, "z")
    time.sleep(0.3)
    expect(main_text(s), expected[-1], "text after the history ran out")
    start_clean(s)


def put_on_clipboard(s, entries):
    """Puts entries (type → data) on the clipboard through a real copy in the web view (Ctrl+C)."""
    s.run("""const entries = arguments[0];
        const before = e => e.preventDefault();
        const copy = e => { for (const [type, data] of Object.entries(entries)) e.clipboardData.setData(type, data);
                            e.preventDefault(); document.removeEventListener('copy', copy, true);
                            document.removeEventListener('beforecopy', before, true); };
        document.addEventListener('beforecopy', before, true);
        document.addEventListener('copy', copy, true);""", entries)
    press(s, CTRL, "c")


@check
def pasted_single_characters_go_in_as_copied_with_phonetic_typing_on(s, home):
    # [clipboard entries, text expected in the empty Urdu frame]
    cases = [({"text/plain": "k"}, "k"), ({"text/plain": "5"}, "5"), ({"text/html": "<b>x</b>"}, "x"),
             ({"text/plain": "kitab ghar"}, "kitab ghar")]
    for entries, expected in cases:
        start_clean(s)
        focus_main_frame_end(s)
        put_on_clipboard(s, entries)
        press(s, CTRL, "v")
        if not wait_until(lambda: main_text(s) != "", 10):
            raise AssertionError(f"pasting {entries} inserted nothing")
        time.sleep(0.3)
        expect(main_text(s), expected, f"text after pasting {entries}")
        markup = s.run(f"return document.querySelector('{MAIN}').innerHTML;")
        if re.search(r"<(?!/?div\b|br\b)", markup):
            raise AssertionError(f"pasting {entries} left markup: {markup!r}")
        type_keys(s, "k")
        expect(main_text(s), expected + "ک", f"a key typed after pasting {entries}")
    start_clean(s)


def prose(words):
    """The first paragraphs of the Urdu prose fixture holding at least this many words."""
    with open(os.path.join(TOP, "ui", "e2e", "fixtures", "urdu-prose.txt"), encoding="utf-8") as f:
        paragraphs = f.read().rstrip("\n").split("\n")
    out, count = [], 0
    for paragraph in paragraphs:
        if count >= words:
            break
        out.append(paragraph)
        count += len(paragraph.split(" "))
    return "\n".join(out)


def open_empty_page(s, home, name, font_key, font_size, line_height, **frame):
    """Opens an A4 page whose empty main frame has this type (and the other fields given)."""
    docs = os.path.join(home, "docs")
    os.makedirs(docs, exist_ok=True)
    page = {"id": "page-700", "width": 794, "height": 1123, "margin": 40, "frames": [{
        "id": "frame-701", "x": 40, "y": 40, "width": 714, "height": 1043, "kind": "text", "isPageFrame": True,
        "text": "", "html": "", "fontKey": font_key, "fontSize": font_size, "lang": "ur", "dir": "rtl",
        "align": "right", "lineHeight": line_height, **frame}]}
    path = os.path.join(docs, name + ".vqm")
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"version": 1, "pages": [page]}, f, ensure_ascii=False)
    start_clean(s)
    press(s, CTRL, "o")
    answer_panel(XKeys(), "Open", path)
    if not wait_until(lambda: s.command("GET", "/title") == f"{name} - Varqel Multiplatform", 30):
        raise AssertionError(f"the title after opening is {s.command('GET', '/title')!r}")


FLOWED_PAGES = """return [...document.querySelectorAll('.page .text-frame--page')].map(frame => {
    const editor = frame.querySelector('.text-frame-edit');
    const blocks = [...editor.children];
    return {cont: blocks[0]?.hasAttribute('data-flow-cont') ?? false,
            lines: blocks.map(b => b.textContent.replace(/\\u00a0/g, ' ')),
            frameBottom: frame.getBoundingClientRect().bottom,
            textBottom: Math.max(...blocks.map(b => b.getBoundingClientRect().bottom))};
});"""


MAIN_FRAME_BOXES = """return [...document.querySelectorAll('.page[data-page-id]')].map(page => {
    const box = page.getBoundingClientRect(), zoom = box.width / page.offsetWidth;
    const frame = page.querySelector('.text-frame--page').getBoundingClientRect();
    return {left: (frame.left - box.left) / zoom, right: (frame.right - box.left) / zoom,
            bottom: (frame.bottom - box.top) / zoom};
});"""


@check
def pasted_pages_of_nastaliq_and_naskh_flow_whole_words_inside_each_frame(s, home):
    # [font, size in px, line height, words pasted]
    cases = [("noto-nastaliq", 32, 1.7, 520), ("noto-naskh", 20, 1.7, 1500), ("noto-nastaliq", 24, 2.2, 700),
             ("noto-naskh", 27, 1.2, 1300)]
    for font_key, size, line_height, words in cases:
        what = f"{font_key} {size} px × {line_height}"
        text = prose(words)
        open_empty_page(s, home, f"flow-{font_key}-{size}-{len(text)}", font_key, size, line_height)
        s.run(f"""const editor = document.querySelector('{MAIN}');
            editor.scrollIntoView(); editor.focus();
            const caret = document.createRange(); caret.selectNodeContents(editor); caret.collapse(false);
            getSelection().removeAllRanges(); getSelection().addRange(caret);""")
        put_on_clipboard(s, {"text/plain": text})
        press(s, CTRL, "v")
        pages = settled(s, FLOWED_PAGES)
        if len(pages) < 3:
            raise AssertionError(f"{what}: {len(pages)} pages")
        read = ""
        for number, page in enumerate(pages, 1):
            if page["textBottom"] > page["frameBottom"] + 0.5:
                raise AssertionError(f"{what}: page {number}'s text ends {page['textBottom'] - page['frameBottom']:.1f} px "
                                     "below its frame")
            lines = "\n".join(page["lines"])
            if number > 1:
                if page["cont"] and not re.search(r"\s$", read) and not re.match(r"\s", lines):
                    raise AssertionError(f"{what}: a word is cut between pages {number - 1} and {number}: "
                                         f"{read[-15:]!r} | {lines[:15]!r}")
                read += "" if page["cont"] else "\n"
            read += lines
        expect(read, text, f"{what}: text read in page order")
        if line_height == 1.7:
            # The vector PDF lays each frame's text out again on the host: its lines must stay inside the
            # same frames, or the last lines of a full page print below the margin.
            pdf = export_pdf(s, XKeys(), os.path.join(home, "docs", f"flow-{font_key}-{size}-out"))
            for number, frame in enumerate(s.run(MAIN_FRAME_BOXES), 1):
                inked = ink_rows_below(pdf, number, frame)
                if inked:
                    raise AssertionError(f"{what}: the PDF's page {number} has ink {inked[-1] - frame['bottom']:.0f} px "
                                         "below its main frame")
    start_clean(s)


@check
def letters_typed_while_their_line_moves_to_the_next_page_keep_their_order(s, home):
    # A main frame that holds one line of one word: the next word goes on to a new page.
    open_empty_page(s, home, "one-line-pages", "noto-naskh", 32, 1.7, width=120, height=70, lang="en", dir="ltr",
                    align="left")
    # A loaded machine: the paint after page flow comes late.
    s.run("""window.pagePaint = window.requestAnimationFrame;
        window.requestAnimationFrame = callback => pagePaint(() => setTimeout(() => callback(performance.now()), 500));""")
    shown = lambda: s.run("return [...document.querySelectorAll('.page .text-frame-edit')].map(e => e.textContent);")
    # Typed as a person types: each key goes wherever the caret is at that moment.
    press_keys = lambda text: s.command("POST", "/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": [
        {"type": kind, "value": key} for key in text for kind in ("keyDown", "keyUp")]}]})
    try:
        focus_main_frame_end(s)
        press_keys("Pakistan zin")
        if not wait_until(lambda: len(shown()) == 2):
            raise AssertionError(f"the second word did not go on to a new page: {shown()}")
        press_keys("dabad")
        if not wait_until(lambda: shown() == ["Pakistan ", "zindabad"]):
            raise AssertionError(f"the pages hold {shown()}")
    finally:
        s.run("window.requestAnimationFrame = window.pagePaint;")
        start_clean(s)


# What WebKit's own editing commands leave beside their change, and no command of ours means.
ENGINE_LEFTOVERS = re.compile(r'style=""|-webkit-tap-highlight-color|caret-color|font-family|<span(?![^>]*data-varqel-fx)')


def leftovers(markup):
    return ENGINE_LEFTOVERS.findall(markup)


@check
def list_and_centre_store_only_their_own_markup_and_copy_all_copies_the_stored_markup(s, home):
    from menu_checks import POEM_ALIGN_MESSAGE, choose, open_fixture, save_and_read, text_frame, toast_text, xclip
    poem = ('<div data-varqel-poem="stacked"><div data-varqel-misra="">مصرع اول</div>'
            '<div data-varqel-misra="">مصرع دوم</div></div>')
    path = open_fixture(s, home, "leftovers", [
        text_frame("frame-971", 40, f"<div>سطر</div>{poem}<div>فہرست</div>", height=600, fontSize=28),
        text_frame("frame-972", 800, "<div>second box</div>", height=100, lang="en", dir="ltr", align="left")])
    editor = ".page .text-frame-edit[data-frame-id=frame-971]"
    s.command("POST", f"/element/{element(s, editor)}/click", {})
    select = """const editor = document.querySelector(arguments[0]);
        const [from, to] = [arguments[1], arguments[2]].map(path => path.reduce((node, i) => node.childNodes[i], editor));
        editor.focus();
        const range = document.createRange();
        range.setStart(from, 0);
        range.setEnd(to, to.textContent.length);
        document.getSelection().removeAllRanges();
        document.getSelection().addRange(range);"""
    # Center over an ordinary line and the first misra: the line is centred, the misras keep no style.
    s.run(select, editor, [0, 0], [1, 0, 0])
    time.sleep(0.2)  # the selection is tracked on selectionchange
    press(s, CTRL, "e")
    if not wait_until(lambda: POEM_ALIGN_MESSAGE in toast_text(s), 5):
        raise AssertionError(f"no poem message after Center; the toast reads {toast_text(s)!r}")
    # Bulleted List on the last line.
    s.run(select, editor, [2, 0], [2, 0])
    time.sleep(0.2)
    choose(s, "Format", "Paragraph", "Bulleted List")
    if not wait_until(lambda: s.run("return !!document.querySelector(arguments[0] + ' ul');", editor), 5):
        raise AssertionError(f"no list after Bulleted List: {s.run('return document.querySelector(arguments[0]).innerHTML;', editor)!r}")
    stored = save_and_read(s, path)["frame-971"]["html"]
    shown = s.run("return document.querySelector(arguments[0]).innerHTML;", editor)
    for what, markup in (("stored", stored), ("shown", shown)):
        expect(leftovers(markup), [], f"leftovers in the {what} markup {markup!r}")
    expect(re.findall(r"<(\w+)", stored), ["div", "div", "div", "div", "div", "ul", "li", "br"], f"elements of {stored!r}")
    if not stored.startswith('<div style="text-align: center;">سطر</div>') or poem not in stored:
        raise AssertionError(f"the line is not centred alone: {stored!r}")

    # Copy All: every frame's stored markup in a block of its direction, whole, in one block round
    # them all (the web view's clipboard gives that outer block its own default style).
    s.command("POST", f"/element/{element(s, '#document-canvas')}/click", {})
    choose(s, "Edit", "Copy All")
    if not wait_until(lambda: "All the text was copied" in toast_text(s), 5):
        raise AssertionError(f"the toast after Copy All reads {toast_text(s)!r}")
    copied = xclip("-t", "text/html", "-o")
    frames = f'<div dir="rtl">{stored}</div><div><br></div><div dir="ltr"><div>second box</div></div>'
    if not re.fullmatch(r'(<meta[^>]*>)?<div( style="[^"<>]*")?>' + re.escape(frames) + "</div>", copied):
        raise AssertionError(f"the copied HTML is not both frames' stored markup: {copied!r}")
    start_clean(s)


@check
def a_line_selected_before_bulleted_list_stays_selected_and_typing_replaces_it(s, home):
    from menu_checks import choose, open_fixture, text_frame
    open_fixture(s, home, "listselection", [text_frame("frame-971", 40, "<div>سطر</div><div>فہرست</div>", height=600,
                                                        fontSize=28)])
    editor = ".page .text-frame-edit[data-frame-id=frame-971]"
    s.command("POST", f"/element/{element(s, editor)}/click", {})
    s.run("""const editor = document.querySelector(arguments[0]);
        const text = editor.lastChild.firstChild;
        editor.focus();
        document.getSelection().setBaseAndExtent(text, 0, text, text.length);""", editor)
    time.sleep(0.2)  # the selection is tracked on selectionchange
    choose(s, "Format", "Paragraph", "Bulleted List")
    if not wait_until(lambda: s.run("return !!document.querySelector(arguments[0] + ' li');", editor), 5):
        raise AssertionError(f"no list after Bulleted List: {s.run('return document.querySelector(arguments[0]).innerHTML;', editor)!r}")
    expect(s.run("return document.getSelection().toString();"), "فہرست", "the selection after Bulleted List")
    s.command("POST", f"/element/{element(s, editor)}/value", {"text": "7"})
    list_text = "return document.querySelector(arguments[0] + ' li').textContent;"
    if not wait_until(lambda: "فہرست" not in s.run(list_text, editor), 5):
        raise AssertionError(f"typing after Bulleted List did not replace the selected line: {s.run(list_text, editor)!r}")
    start_clean(s)


def short_paragraphs(count):
    """Paragraphs of two or three lines of Nastaliq at 32 px, cut at spaces from the prose fixture."""
    words = prose(10_000).replace("\n", " ").split(" ")
    out, at = [], 0
    for i in range(count):
        target, paragraph = 110 + (i * 37) % 90, []
        while len(" ".join(paragraph)) < target:
            paragraph.append(words[at % len(words)])
            at += 1
        out.append(" ".join(paragraph))
    return out


LINE_BOTTOMS = """return [...document.querySelectorAll('.page .text-frame--page')].map(frame => {
    const editor = frame.querySelector('.text-frame-edit');
    const range = document.createRange();
    range.selectNodeContents(editor);
    const lines = [...range.getClientRects()].filter(r => r.width > 0 && r.height > 0);
    return {frameBottom: frame.getBoundingClientRect().bottom, lineBottom: Math.max(...lines.map(r => r.bottom)),
            lastLine: editor.innerText.trimEnd().split('\\n').pop()};
});"""

PAGES_TEXT = "return [...document.querySelectorAll('.page .text-frame--page .text-frame-edit')].map(e => e.textContent).join('');"


@check
def a_title_headings_and_three_pastes_of_short_paragraphs_leave_no_line_below_a_frame_in_ten_runs(s, home):
    paragraphs = short_paragraphs(45)
    press_keys = lambda text: s.command("POST", "/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": [
        {"type": kind, "value": key} for key in text for kind in ("keyDown", "keyUp")]}]})
    for run in range(10):
        what = f"run {run + 1}"
        open_empty_page(s, home, f"book-{run}", "noto-nastaliq", 32, 1.7)
        focus_main_frame_end(s)
        press_keys("kitab\ue007")
        for part in range(3):
            if part:
                press_keys(f"\ue007bab {part}\ue007")
            put_on_clipboard(s, {"text/plain": "\n".join(paragraphs[15 * part:15 * part + 15])})
            press(s, CTRL, "v")
            # The next heading comes while page flow is at a different stage of its pass in each run.
            time.sleep(0.2 + 0.25 * run)
        pages = settled(s, FLOWED_PAGES)
        if len(pages) < 3:
            raise AssertionError(f"{what}: {len(pages)} pages")
        for number, page in enumerate(s.run(LINE_BOTTOMS), 1):
            if page["lineBottom"] > page["frameBottom"] + 0.5:
                raise AssertionError(f"{what}: page {number} has a line ending {page['lineBottom'] - page['frameBottom']:.1f} px "
                                     f"below its frame, in {page['lastLine'][:40]!r}")
        # Every pasted paragraph once, in order, with no more than a typed heading between two of them.
        read, at = re.sub(r"\s", "", s.run(PAGES_TEXT)), 0
        for i, paragraph in enumerate(paragraphs):
            found = read.find(re.sub(r"\s", "", paragraph), at)
            if found < 0 or found - at > 12:
                raise AssertionError(f"{what}: paragraph {i} is not where it was pasted: {read[at:at + 40]!r}")
            at = found + len(re.sub(r"\s", "", paragraph))
        expect(len(read) - at <= 12, True, f"{what}: nothing after the last paragraph but a heading")
    start_clean(s)
