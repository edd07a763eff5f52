"""Transliteration, find and replace and the on-screen keyboard in the desktop program, tried as
a new user would: Roman text turned into Urdu from the Tools menu and back with one Ctrl+Z; the
find bar opened with Ctrl+F, stepped with Enter and Shift+Enter, refusing to replace text that
changed under its match; keys and symbols clicked on the floating keyboard while the frame keeps
the focus and the caret."""
import functools
import time

from desktop_e2e import MAIN_FRAME as MAIN, check, click_main_frame, element, expect, press, start_clean, wait_until
from menu_checks import choose, click_row, click_trigger, close_menus, element_id, open_fixture, text_frame, visible_rows

CTRL, SHIFT, ENTER, F1 = "\ue009", "\ue008", "\ue007", "\ue031"


def main_text(s):
    return s.run("return document.querySelector(arguments[0]).textContent;", MAIN)


def wait_for_main_text(s, text, what):
    if not wait_until(lambda: main_text(s) == text):
        focus = s.run("""const a = document.activeElement, sel = document.getSelection();
            return [a?.tagName, a?.className, a?.getAttribute('aria-label'), sel?.anchorNode?.nodeName, sel?.anchorOffset];""")
        raise AssertionError(f"{what}: expected {text!r}, the frame holds {main_text(s)!r} (focus and caret: {focus})")


def type_keys(s, text):
    actions = [{"type": kind, "value": key} for key in text for kind in ("keyDown", "keyUp")]
    s.command("POST", "/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": actions}]})


def phonetic(s, on):
    if ("Phonetic: On" in s.run("return document.body.innerText;")) != on:
        press(s, CTRL, SHIFT, "K")
    if not wait_until(lambda: ("Phonetic: On" if on else "Phonetic: Off") in s.run("return document.body.innerText;")):
        raise AssertionError(f"phonetic typing did not turn {'on' if on else 'off'}")


def leaves_a_clean_document(function):
    """The checks after this one start from an empty, unchanged document, whatever happens here."""
    @functools.wraps(function)
    def wrapped(s, home):
        try:
            function(s, home)
        finally:
            start_clean(s)
    return wrapped


def click(s, selector):
    s.command("POST", f"/element/{element(s, selector)}/click", {})


@check
def roman_text_becomes_urdu_from_the_tools_menu_and_one_undo_brings_it_back(s, home):
    start_clean(s)
    click_main_frame(s)
    phonetic(s, False)
    try:
        # Word by word, as a person types: each word lands before the next is typed. Table words,
        # then verb forms whose spelling comes from the word list.
        roman = "Pakistan zindabad hum mil kar khana khate hain"
        words = roman.split(" ")
        for count, word in enumerate(words, 1):
            type_keys(s, word if count == len(words) else word + " ")
            wait_for_main_text(s, " ".join(words[:count]) + ("" if count == len(words) else " "), "typed Roman text")
        press(s, CTRL, "a")
        if not wait_until(lambda: s.run("return document.getSelection().toString();") == roman):
            raise AssertionError(f"Ctrl+A selected {s.run('return document.getSelection().toString();')!r}")
        time.sleep(0.3)  # the selection is tracked on selectionchange
        choose(s, "Tools", "Transliterate Text", "Roman → Urdu")
        wait_for_main_text(s, "پاکستان زندہ باد ہم مل کر کھانا کھاتے ہیں", "Roman → Urdu")
        press(s, CTRL, "z")
        wait_for_main_text(s, roman, "one Ctrl+Z")
    finally:
        phonetic(s, True)

    open_fixture(s, home, "english-frame", [text_frame("frame-971", 40, "<div>Roman text</div>", text="Roman text",
                                                      lang="en", dir="ltr", align="left")])
    click_main_frame(s)
    click_trigger(s, "Tools")
    if not wait_until(lambda: visible_rows(s, "Tools") != []):
        raise AssertionError("the Tools menu did not open")
    rows = {label: disabled for label, _, disabled in visible_rows(s, "Tools")}
    expect([rows["Reverse Characters"], rows["Reverse Words"], rows["Transliterate Text"]], [True, True, False],
           "Tools rows in an English frame")
    click_row(s, "Transliterate Text")
    if not wait_until(lambda: "Roman → Urdu" in [label for label, _, _ in visible_rows(s)]):
        raise AssertionError(f"the Transliterate Text submenu did not open: {visible_rows(s)}")
    expect([disabled for _, _, disabled in visible_rows(s)], [True, True, True], "transliterations in an English frame")
    close_menus(s)
    close_menus(s)


@check
@leaves_a_clean_document
def find_bar_steps_through_matches_and_replace_leaves_text_edited_under_a_match(s, home):
    html = "<div>کِتاب اور كتاب</div><div>۱۲۳ کتابیں کتاب۔</div>"
    open_fixture(s, home, "find-words", [text_frame("frame-971", 40, html, text="کِتاب اور كتاب\n۱۲۳ کتابیں کتاب۔")])
    click_main_frame(s)
    press(s, CTRL, "f")
    field = "[data-testid=find-bar] input[data-find-field]"
    if not wait_until(lambda: s.run("return document.activeElement === document.querySelector(arguments[0]);", field)):
        raise AssertionError("Ctrl+F did not put the focus in the find field")
    type_keys(s, "ktab")  # phonetic typing in the field: کتاب
    counter = lambda: s.run("return document.querySelector('[data-testid=find-counter]').textContent;")
    if not wait_until(lambda: counter() == "1 of 4"):
        raise AssertionError(f"the counter reads {counter()!r}")
    # The field shows a key's letters from the next frame on.
    field_text = lambda: s.run("return document.querySelector(arguments[0]).value;", field)
    if not wait_until(lambda: field_text() == "کتاب"):
        raise AssertionError(f"the find field holds {field_text()!r}")
    press(s, ENTER)
    expect(counter(), "2 of 4", "Enter")
    for _ in range(2):
        press(s, SHIFT, ENTER)
    expect(counter(), "4 of 4", "Shift+Enter wraps from the first match to the last")
    press(s, ENTER)
    expect(counter(), "1 of 4", "Enter wraps from the last match to the first")

    # The text under the first match changes after the search: Replace must leave it alone.
    s.run("""const editor = document.querySelector(arguments[0]);
        const text = editor.querySelector('div').firstChild;
        editor.focus();
        const range = document.createRange();
        range.setStart(text, 1);
        document.getSelection().removeAllRanges();
        document.getSelection().addRange(range);""", MAIN)
    type_keys(s, "t")
    edited = "کتِتاب اور كتاب۱۲۳ کتابیں کتاب۔"
    wait_for_main_text(s, edited, "typing into the first match")
    replacement = "[data-testid=find-bar] input[aria-label='Replace with']"
    click(s, replacement)
    type_keys(s, "qlm")  # قلم
    replace = s.run("return [...document.querySelectorAll('[data-testid=find-bar] button')].find(b => b.textContent === 'Replace');")
    s.command("POST", f"/element/{element_id(replace)}/click", {})
    time.sleep(0.5)
    expect(main_text(s), edited, "Replace after the text under the match changed")

    replace_all = s.run("return [...document.querySelectorAll('[data-testid=find-bar] button')].find(b => b.textContent === 'All');")
    s.command("POST", f"/element/{element_id(replace_all)}/click", {})
    wait_for_main_text(s, "کتِتاب اور قلم۱۲۳ قلمیں قلم۔", "All")
    expect(counter(), "No results", "counter after All")
    press(s, "\ue00c")
    if not wait_until(lambda: not s.run("return !!document.querySelector('[data-testid=find-bar]');")):
        raise AssertionError("Escape did not close the find bar")
    press(s, CTRL, "z")
    wait_for_main_text(s, edited, "one Ctrl+Z after All")


@check
@leaves_a_clean_document
def keyboard_keys_type_at_the_caret_one_undo_step_each_and_the_frame_keeps_the_focus(s, home):
    start_clean(s)
    click_main_frame(s)
    press(s, F1)
    if not wait_until(lambda: s.run("return !!document.querySelector('[data-testid=keyboard-window]');")):
        raise AssertionError("F1 did not open the keyboard")
    expect(s.run("return document.querySelector('.osk-title__text').textContent;"), "Keyboard Layout — Urdu · اردو", "title")
    key = lambda name: f"[data-testid=keyboard-window] [data-key='{name}']"
    typed_by = lambda name: s.run("return document.querySelector(arguments[0] + ' .osk-key__typed').textContent;", key(name))
    click(s, key("Shift"))
    expect(typed_by("k"), "خ", "k in the Shift layer")
    for name in ("k", "u", "a"):
        click(s, key(name))
    wait_for_main_text(s, "خئا", "Shift, k, u, a")
    expect(typed_by("k"), "ک", "k after the shifted letter")
    expect(s.run("return document.activeElement === document.querySelector(arguments[0]);", MAIN), True,
           "the frame keeps the focus")
    press(s, CTRL, "z")
    wait_for_main_text(s, "خء", "one Ctrl+Z takes back one key")

    symbols = s.run("return [...document.querySelectorAll('[data-testid=keyboard-window] button')].find(b => b.textContent.startsWith('Symbols'));")
    s.command("POST", f"/element/{element_id(symbols)}/click", {})
    tab = s.run("return [...document.querySelectorAll('.osk-tab')].find(b => b.textContent === 'Honorifics');")
    s.command("POST", f"/element/{element_id(tab)}/click", {})
    tile = s.run("return [...document.querySelectorAll('.osk-symbol')].find(b => b.textContent.includes('ﷺ'));")
    s.command("POST", f"/element/{element_id(tile)}/click", {})
    wait_for_main_text(s, "خءﷺ", "a symbol at the caret")
    expect(s.run("return [...document.querySelectorAll('[data-testid=osk-recent] .osk-chip')].map(c => c.textContent);"),
           ["ﷺ"], "recently used")
    close = s.run("return document.querySelector('[data-testid=keyboard-window] button[title=\"Close the keyboard\"]');")
    s.command("POST", f"/element/{element_id(close)}/click", {})
