"""Spell Check in the desktop program, as a new user meets it: F7, the marks, the suggestions
menu, Add to Dictionary into the word list beside the program, and the word still known after
a restart (the program runs from a copy in a folder of the check's own, which becomes the
word-lists folder); and ordinary Urdu prose typed into a page, of which next to nothing may be
marked."""
import os
import re
import shutil

from desktop_e2e import (MAIN_FRAME as MAIN, PROGRAM, check, click_main_frame, element, expect, press, profile_env,
                         start_clean, wait_for_page, wait_until)
from webdriver import Session
URDU_TEXT = "یہ پاکستان ہے اور كتاب کا رنگ زرقلوم ہے، کِتاب کتــاب پاکستاں "
ENGLISH_TEXT = "NASA abc123 www.example.com a@b.pk Thrqx"
F7, CTRL, SHIFT, ESCAPE = "\ue037", "\ue009", "\ue008", "\ue00c"


def toast(s):
    return s.run("return document.querySelector('.app-toast')?.textContent ?? '';")


def wait_for_toast(s, start):
    if not wait_until(lambda: toast(s).startswith(start), 20):
        raise AssertionError(f"no toast starting {start!r}; the toast is {toast(s)!r}")
    return toast(s)


def marked_words(s):
    return s.run("""const h = CSS.highlights.get('urdu-spell');
        return h ? [...h].map(r => r.toString()).sort() : [];""")


def type_urdu_then_english(s):
    editor = click_main_frame(s)
    s.command("POST", f"/element/{editor}/value", {"text": URDU_TEXT})
    press(s, CTRL, SHIFT, "K")  # phonetic typing off for English
    if not wait_until(lambda: "Phonetic: Off" in s.run("return document.body.innerText;")):
        raise AssertionError("Ctrl+Shift+K did not turn phonetic typing off")
    actions = [{"type": kind, "value": key} for key in ENGLISH_TEXT for kind in ("keyDown", "keyUp")]
    s.command("POST", "/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": actions}]})


def right_click_word(s, word):
    x, y = s.run("""const [selector, word] = arguments;
        const walker = document.createTreeWalker(document.querySelector(selector), NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
          const at = node.data.indexOf(word);
          if (at < 0) continue;
          const range = document.createRange();
          range.setStart(node, at + 1);
          range.setEnd(node, at + word.length - 1);
          const box = range.getBoundingClientRect();
          return [Math.round(box.left + box.width / 2), Math.round(box.top + box.height / 2)];
        }
        throw new Error('no such word: ' + word);""", MAIN, word)
    s.command("POST", "/actions", {"actions": [{
        "type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
        "actions": [{"type": "pointerMove", "x": x, "y": y, "origin": "viewport"},
                    {"type": "pointerDown", "button": 2}, {"type": "pointerUp", "button": 2}]}]})
    s.command("DELETE", "/actions")
    if not wait_until(lambda: s.run("return !!document.querySelector('[data-testid=spelling-menu]')")):
        raise AssertionError(f"no spelling menu on {word!r}")


def click_menu_item(s, text):
    found = s.run("""return [...document.querySelectorAll('[data-testid=spelling-menu] [role=menuitem]')]
        .map(b => b.textContent);""")
    index = next((i for i, label in enumerate(found) if label.startswith(text)), None)
    if index is None:
        raise AssertionError(f"no menu item {text!r} among {found!r}")
    items = s.command("POST", "/elements", {"using": "css selector", "value": "[data-testid=spelling-menu] [role=menuitem]"})
    s.command("POST", f"/element/{next(iter(items[index].values()))}/click", {})


def start_copy(folder, env):
    s = Session(os.path.join(folder, "varqel"), env)
    wait_for_page(s)
    return s


@check
def spell_check_marks_suggests_and_adds_words_that_stay_known_after_a_restart(s, home):
    folder, own_home = os.path.join(home, "spelling-program"), os.path.join(home, "spelling-home")
    os.makedirs(folder, exist_ok=True)
    os.makedirs(own_home, exist_ok=True)
    shutil.copy2(PROGRAM, os.path.join(folder, "varqel"))
    env = profile_env(own_home)
    copy = start_copy(folder, env)
    try:
        type_urdu_then_english(copy)
        press(copy, F7)
        expect(wait_for_toast(copy, "Spell check:"),
               "Spell check: 2 Urdu and 1 English words not in the word lists — right-click a marked word for suggestions.",
               "report")
        expect(marked_words(copy), ["Thrqx", "زرقلوم", "پاکستاں"], "marks")

        right_click_word(copy, "زرقلوم")
        click_menu_item(copy, "Noun")
        expect(wait_for_toast(copy, "“زرقلوم”"), "“زرقلوم” was added to the dictionary as Noun (اسم).", "toast")
        with open(os.path.join(folder, "isam.txt"), "rb") as words:
            expect(words.read(), "زرقلوم\r\n".encode(), "isam.txt")
        if not wait_until(lambda: marked_words(copy) == ["Thrqx", "پاکستاں"]):
            raise AssertionError(f"marks after the add: {marked_words(copy)!r}")

        right_click_word(copy, "پاکستاں")
        click_menu_item(copy, "پاکستان")
        text = lambda: copy.run(f"return document.querySelector('{MAIN}').textContent;")
        if "کتــاب پاکستان NASA" not in text():
            raise AssertionError(f"the suggestion did not replace the word: {text()!r}")
        press(copy, CTRL, "z")
        if not wait_until(lambda: "کتــاب پاکستاں NASA" in text()):
            raise AssertionError(f"one undo did not bring the word back: {text()!r}")
        # Live marking follows the restored text.
        if not wait_until(lambda: marked_words(copy) == ["Thrqx", "پاکستاں"]):
            raise AssertionError(f"marks after the undo: {marked_words(copy)!r}")

        right_click_word(copy, "Thrqx")
        press(copy, ESCAPE)
        if not wait_until(lambda: not copy.run("return !!document.querySelector('[data-testid=spelling-menu]')")):
            raise AssertionError("Escape did not close the menu")
        press(copy, F7)
        expect(wait_for_toast(copy, "Spell check is off."), "Spell check is off.", "second F7")
        expect(marked_words(copy), [], "marks after the second F7")
        start_clean(copy)
    finally:
        copy.close()

    again = start_copy(folder, env)
    try:
        editor = click_main_frame(again)
        again.command("POST", f"/element/{editor}/value", {"text": "زرقلوم کتاب"})
        press(again, F7)
        expect(wait_for_toast(again, "Spell check:"), "Spell check: no spelling mistakes found. (English: English (US))",
               "after the restart")
    finally:
        again.close()


PROSE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "urdu_prose.txt")
# The checker's Urdu word: a run of Arabic-script letters and marks.
URDU_WORD = re.compile("[\u0621-\u063A\u0641-\u065F\u0670-\u06D3\u06D5\u06FA-\u06FF\u0610-\u061A\u06D6-\u06ED\u0640\u200C\u200D]+")


@check
def ordinary_urdu_prose_typed_into_a_page_gets_at_most_one_mark_in_a_hundred_words(s, home):
    with open(PROSE, encoding="utf-8") as f:
        paragraphs = f.read().split("\n")
    # One page of it: the paragraph of plurals and participles, then the opening of the first.
    prose = paragraphs[2] + " " + "".join(re.findall(r"[^۔]+۔\s*", paragraphs[0])[:3]).strip()
    start_clean(s)
    click_main_frame(s)
    typed = lambda: " ".join(s.run(
        "return [...document.querySelectorAll('.text-frame-edit')].map(e => e.innerText).join(' ');").split())
    # Sentence by sentence, each landing before the next is typed, as one paragraph; each into
    # the frame that holds the caret, which moves on to the next page when the text flows there.
    sentences = re.findall(r"[^۔]+۔?\s*", prose.replace("\n", " "))
    for count, sentence in enumerate(sentences, 1):
        editor = next(iter(s.command("GET", "/element/active").values()))
        s.command("POST", f"/element/{editor}/value", {"text": sentence})
        so_far = URDU_WORD.findall("".join(sentences[:count]))
        if not wait_until(lambda: URDU_WORD.findall(typed()) == so_far, 30):
            pages = s.run("return document.querySelectorAll('.page').length;")
            raise AssertionError(f"{pages} pages do not hold the typed prose: {typed()[-200:]!r}")
    words = [word for word in URDU_WORD.findall(prose) if len(word) >= 2]
    press(s, F7)
    report = wait_for_toast(s, "Spell check:")
    marks = marked_words(s)
    if marks:
        expect(report.split(" Urdu")[0], f"Spell check: {len(marks)}", "the report's count")
    if len(marks) * 100 > len(words):
        raise AssertionError(f"{len(marks)} of {len(words)} correct words marked: {marks!r}")
    press(s, F7)
    wait_for_toast(s, "Spell check is off.")
    start_clean(s)
