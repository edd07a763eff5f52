"""Help topics, the Getting Started Tour, the About box and the splash screen in the desktop
program. The tour and the splash are checked in programs of their own that start as a new user's
would; keys are real key presses into the web view."""
import os
import tempfile
import time

from desktop_e2e import PROGRAM, check, element, expect, press, profile_env, stand_in_opener, wait_for_page, wait_until
from menu_checks import choose, element_id, xclip
from webdriver import Session

CTRL, BACKSPACE = "\ue009", "\ue003"
ENTER, ESCAPE, LEFT, RIGHT = "\ue007", "\ue00c", "\ue012", "\ue014"
TOUR = "[role=dialog][aria-label='Getting Started Tour']"
SPLASH = "[role=dialog][aria-label='Varqel Multiplatform — starting']"
COPY = "[aria-label='Copy e-mail address']"
EDITOR = ".text-frame--page .text-frame-edit"
RING_OFFSETS = """const t = document.querySelector('[data-tour=language]').getBoundingClientRect();
    const r = document.querySelector('.tour-ring').getBoundingClientRect();
    return [r.left - t.left, r.top - t.top, r.width - t.width, r.height - t.height].map(Math.round);"""


def shown(s, selector):
    return s.run("return !!document.querySelector(arguments[0]);", selector)


def text_of(s, selector):
    return s.run("return document.querySelector(arguments[0])?.textContent ?? null;", selector)


def stored_prefs(s):
    return s.run("return JSON.parse(localStorage.getItem('varqel.prefs.v1') || '{}');")


def topic_ids(s):
    return s.run("return [...document.querySelectorAll('.help-topic-list button')].map(b => b.dataset.topic);")


def click(s, selector):
    """Clicks the element, scrolled into view inside its own scrolling box first."""
    reference = s.run("const e = document.querySelector(arguments[0]); e.scrollIntoView({block: 'nearest'}); return e;",
                      selector)
    s.command("POST", f"/element/{element_id(reference)}/click", {})


def start(home, *args, welcome=True, **extra):
    s = Session(PROGRAM, profile_env(home, **extra), args=list(args), welcome=welcome)
    wait_for_page(s)
    return s


def set_prefs(s, **prefs):
    """Stored for the next start (the running page keeps the preferences it read)."""
    s.run("const p = JSON.parse(localStorage.getItem('varqel.prefs.v1') || '{}');"
          "localStorage.setItem('varqel.prefs.v1', JSON.stringify({...p, ...arguments[0]}));", prefs)


def restart(s, home, *args, **extra):
    s.close()
    return start(home, *args, **extra)


@check
def help_topics_search_both_spellings_switch_to_urdu_and_start_the_tour(s, home):
    choose(s, "Help", "Help Topics…")
    if not wait_until(lambda: shown(s, "[data-testid=help-window]"), 5):
        raise AssertionError("the help window did not open")
    expect(len(topic_ids(s)), 13, "topics")
    expect(s.run("return document.activeElement?.placeholder"), "Search help…", "focus")
    window = s.run("const r = document.querySelector('[data-testid=help-window]').getBoundingClientRect();"
                   "return [Math.round(innerWidth - r.right), Math.round(r.top)];")
    expect(window, [24, 84], "distance from the right edge and the top")
    search = element(s, ".help-search")

    def search_for(query):
        # Select what the field holds and type over it, as a user would.
        s.command("POST", f"/element/{search}/value", {"text": CTRL + "a" + CTRL + BACKSPACE + query})

    for query, expected in [("كشيدہ", ["fonts", "align"]), ("غَزل", ["poetry", "files"]), ("couplet", ["poetry"])]:
        search_for(query)
        if not wait_until(lambda: topic_ids(s) == expected, 3):
            raise AssertionError(f"{query}: found {topic_ids(s)}")
    search_for("qqxxzz")
    expect(text_of(s, ".help-nothing"), "Nothing found", "nonsense")
    search_for("")
    wait_until(lambda: len(topic_ids(s)) == 13, 3)
    expect("File ▸ Save (Ctrl+S)" in text_of(s, ".help-article"), True, "the Save shortcut in the first topic")
    click(s, '[data-topic=shortcuts]')
    rows = s.run("return [...document.querySelectorAll('.help-shortcuts tr')].map(tr => [...tr.cells].map(c => c.textContent));")
    expect(["Save", "Ctrl+S"] in rows, True, "Save in the shortcut table")
    expect([row for row in rows if not row[1]], [], "rows without keys")

    click(s, '[data-topic=start]')
    click(s, '.help-article .help-commands button')
    if not wait_until(lambda: shown(s, TOUR), 5):
        raise AssertionError("the topic's Getting Started Tour button did not open the tour")
    expect(shown(s, "[data-testid=help-window]"), False, "help window after starting the tour")
    press(s, ESCAPE)
    wait_until(lambda: not shown(s, TOUR), 3)


@check
def help_in_urdu_is_right_to_left_naskh_and_stays_urdu_after_a_restart(_s, home):
    own = tempfile.mkdtemp(prefix="varqel-help-", dir=home)
    s = start(own, welcome=False)
    try:
        choose(s, "Help", "Help Topics…")
        wait_until(lambda: shown(s, "[data-testid=help-window]"), 5)
        click(s, '.help-lang-switch button[lang=ur]')
        look = ("const h = document.querySelector('.help-article h3'); const c = getComputedStyle(h);"
                "return [h.textContent, c.direction, c.fontFamily.includes('Noto Naskh Arabic')];")
        expect(s.run(look), ["آغاز", "rtl", True], "Urdu topic title")
        expect(stored_prefs(s).get("helpLang"), "ur", "stored help language")
        s = restart(s, own, welcome=False)
        choose(s, "Help", "Help Topics…")
        wait_until(lambda: shown(s, "[data-testid=help-window]"), 5)
        expect(s.run(look), ["آغاز", "rtl", True], "Urdu topic title after a restart")
    finally:
        s.close()


@check
def tour_starts_once_on_a_first_start_and_takes_its_keys_before_the_editor(_s, home):
    own = tempfile.mkdtemp(prefix="varqel-tour-", dir=home)
    s = start(own, "--nosplash")
    try:
        if not wait_until(lambda: shown(s, TOUR), 5):
            raise AssertionError("no tour on the first start")
        counter = f"{TOUR} .tour-counter"
        expect(text_of(s, counter), "1 / 11", "counter")
        # With the caret in the page's text frame the keys still move the tour and type nothing.
        focus_editor = f"const e = document.querySelector('{EDITOR}'); e.focus(); return e.innerHTML;"
        before = s.run(focus_editor)
        press(s, RIGHT)
        s.run(focus_editor)
        press(s, ENTER)
        expect(text_of(s, counter), "3 / 11", "counter after Arrow Right and Enter")
        expect(text_of(s, f"{TOUR} h2"), "Typing language", "step 3")
        expect(s.run(focus_editor), before, "the frame's text after the keys")
        if not wait_until(lambda: s.run(RING_OFFSETS) == [-6, -6, 12, 12], 3):
            raise AssertionError(f"the ring is not 6 pixels around the language box: {s.run(RING_OFFSETS)}")
        press(s, LEFT)
        expect(text_of(s, counter), "2 / 11", "counter after Arrow Left")
        for _ in range(9):
            press(s, RIGHT)
        expect(text_of(s, counter), "11 / 11", "last step")
        press(s, ENTER)
        if not wait_until(lambda: not shown(s, TOUR), 3):
            raise AssertionError("Enter on the last step did not finish the tour")
        expect(stored_prefs(s).get("tourSeen"), True, "tourSeen")
        s = restart(s, own, "--nosplash")
        time.sleep(2)
        expect(shown(s, TOUR), False, "tour on the second start")
    finally:
        s.close()


@check
def about_box_names_the_desktop_edition_copies_to_the_x_clipboard_and_mails_through_xdg_open(_s, home):
    own = tempfile.mkdtemp(prefix="varqel-about-", dir=home)
    stubs, record = stand_in_opener(own)
    s = start(own, welcome=False, PATH=stubs + ":" + os.environ["PATH"])
    try:
        choose(s, "Help", "About Varqel…")
        about = "[data-testid=about-dialog]"
        if not wait_until(lambda: shown(s, about), 5):
            raise AssertionError("the About box did not open")
        text = text_of(s, about)
        for part in ["About Varqel Multiplatform", "Version 4.0.12 · Desktop edition", "Your documents stay on your computer.",
                     "Developed byThe Varqel project"]:
            expect(part in text, True, f"“{part}” in the About box")
        expect(s.run("return [...document.querySelectorAll(arguments[0] + ' img')]"
                     ".every(i => i.complete && i.naturalWidth > 0);", about), True, "artwork loaded")
        click(s, COPY)
        if not wait_until(lambda: text_of(s, COPY) == "✓ Copied", 3):
            raise AssertionError(f"the copy button shows {text_of(s, COPY)!r}")
        expect(xclip("-o"), "hello@varqel.org", "X clipboard")
        if not wait_until(lambda: text_of(s, COPY) == "Copy", 3):
            raise AssertionError("the copy button did not come back to Copy")
        click(s, about + ' a[href^=mailto]')
        if not wait_until(lambda: os.path.exists(record), 5):
            raise AssertionError("the e-mail link did not start xdg-open")
        expect(open(record).read(), "1|mailto:hello@varqel.org\n", "arguments given to xdg-open")
    finally:
        s.close()


@check
def splash_shows_at_start_and_goes_by_time_click_key_switch_or_preference(_s, home):
    own = tempfile.mkdtemp(prefix="varqel-splash-", dir=home)
    s = start(own)
    try:
        # Times on the page's own clock: when the splash screen was first seen and when it went.
        seen_at = []
        if not wait_until(lambda: seen_at.append(s.run(
                "return document.querySelector(arguments[0]) ? performance.now() : null;", SPLASH)) or seen_at[-1], 5):
            raise AssertionError("no splash screen at start")
        expect("4.0.12" in text_of(s, SPLASH), True, "version on the splash screen")
        gone_at, first_paint = s.run_async("""
            const gone = () => !document.querySelector(arguments[0]);
            const answer = () => done([performance.now(),
                                       performance.getEntriesByName('first-contentful-paint')[0].startTime]);
            if (gone()) return answer();
            new MutationObserver((_, observer) => {
                if (gone()) { observer.disconnect(); answer(); }
            }).observe(document.body, {childList: true, subtree: true});""", SPLASH)
        # It opens once the host has said whether to show it, after the first paint of the editor.
        if gone_at - first_paint < 3000 or gone_at - seen_at[-1] > 3600:
            raise AssertionError(f"the splash screen, seen {seen_at[-1] - first_paint:.0f} ms after the first paint, "
                                 f"went {gone_at - first_paint:.0f} ms after it")
        # A new profile: the tour follows the splash screen.
        if not wait_until(lambda: shown(s, TOUR), 3):
            raise AssertionError("no tour after the splash screen on the first start")
        press(s, ESCAPE)

        s = restart(s, own)
        wait_until(lambda: shown(s, SPLASH), 5)
        click(s, SPLASH)
        expect(shown(s, SPLASH), False, "splash after a click")

        s = restart(s, own)
        wait_until(lambda: shown(s, SPLASH), 5)
        press(s, CTRL, "=")
        expect(shown(s, SPLASH), False, "splash after Ctrl+=")
        expect(text_of(s, "[title^='Zoom level']"), "110%", "zoom after Ctrl+=")
        press(s, CTRL, "1")

        s = restart(s, own, "--nosplash")
        time.sleep(1.5)
        expect(shown(s, SPLASH), False, "splash with --nosplash")
        set_prefs(s, splash=False)
        s = restart(s, own)
        time.sleep(1.5)
        expect(shown(s, SPLASH), False, "splash with the preference off")
    finally:
        s.close()
