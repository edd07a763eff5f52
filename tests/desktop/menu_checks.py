"""The menu bar, the toolbar, the edit and format commands and opening links, in the desktop
program: menus opened by click, pointing and Alt+letter; formatting read back from the saved
.vqm; the X clipboard through xclip; links handed to a stand-in xdg-open."""
import json
import os
import shutil
import subprocess
import time

from desktop_e2e import (PROGRAM, XKeys, answer_panel, check, click_when_interactable, dismiss_message, element, expect,
                         press, profile_env, set_pref, stand_in_opener, start_clean, wait_for_page, wait_until)
from webdriver import Session

CTRL, SHIFT, ALT = "\ue009", "\ue008", "\ue00a"
POEM_ALIGN_MESSAGE = ("This line is part of a poem (Format ▸ Poetry), so it always fills the width of the poem's "
                      "misras and cannot be aligned. To align it, click in it and choose Format ▸ Poetry ▸ Back to "
                      "Ordinary Paragraphs.")
ONE_PIXEL_PNG = ("data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAA"
                 "AABJRU5ErkJggg==")
POEM_HTML = '<div data-varqel-poem="stacked"><div data-varqel-misra="">one</div><div data-varqel-misra="">two</div></div>'


def element_id(reference):
    return next(iter(reference.values()))


def open_menu_label(s):
    return s.run("return document.querySelector('.menu-trigger[data-state=open]')?.textContent ?? null;")


def click_trigger(s, label):
    trigger = s.run("return [...document.querySelectorAll('.menu-trigger')].find(t => t.textContent === arguments[0]);",
                    label)
    s.command("POST", f"/element/{element_id(trigger)}/click", {})


def visible_rows(s, menu=None):
    """[label, shortcut, disabled] of the rows of the open menu (or of its newest submenu)."""
    return s.run("""
        const lists = [...document.querySelectorAll('.menu-content')];
        const list = arguments[0] ? document.querySelector(`[data-menu="${arguments[0]}"]`) : lists[lists.length - 1];
        return list ? [...list.querySelectorAll(':scope > .menu-row')].map(r => [
            r.querySelector('.menu-label').textContent, r.querySelector('.menu-shortcut').textContent,
            r.hasAttribute('data-disabled')]) : [];""", menu)


def click_row(s, label):
    if not wait_until(lambda: s.run("""const lists = [...document.querySelectorAll('.menu-content')];
            return !!lists.length && [...lists[lists.length - 1].querySelectorAll('.menu-row')]
                .some(r => r.querySelector('.menu-label').textContent === arguments[0]);""", label), 5):
        raise AssertionError(f"no menu row “{label}”: {visible_rows(s)}")
    row = s.run("""const lists = [...document.querySelectorAll('.menu-content')];
        return [...lists[lists.length - 1].querySelectorAll('.menu-row')]
            .find(r => r.querySelector('.menu-label').textContent === arguments[0]);""", label)
    s.command("POST", f"/element/{element_id(row)}/click", {})


def choose(s, *path):
    """Opens the menu and the submenus of the path and chooses its last row."""
    click_trigger(s, path[0])
    if not wait_until(lambda: open_menu_label(s) == path[0], 5):
        raise AssertionError(f"the {path[0]} menu did not open")
    for label in path[1:]:
        click_row(s, label)
    wait_until(lambda: open_menu_label(s) is None, 5)


def hover(s, reference):
    s.command("POST", "/actions", {"actions": [{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                                                "actions": [{"type": "pointerMove", "origin": reference, "x": 0, "y": 0}]}]})


def close_menus(s):
    press(s, "\ue00c")
    wait_until(lambda: open_menu_label(s) is None, 3)


def put_caret(s, frame_id, path, offset):
    """Selects the frame, focuses its editor and puts the caret in the text node reached by child indexes."""
    click_when_interactable(s, f".page .text-frame-edit[data-frame-id={frame_id}]", f"the frame {frame_id}", 10)
    s.run("""const editor = document.querySelector(`.page .text-frame-edit[data-frame-id="${arguments[0]}"]`);
        editor.focus();
        let node = editor;
        for (const i of arguments[1]) node = node.childNodes[i];
        const range = document.createRange();
        range.setStart(node, arguments[2]);
        document.getSelection().removeAllRanges();
        document.getSelection().addRange(range);""", frame_id, path, offset)
    time.sleep(0.2)  # the selection is tracked on selectionchange


def toast_text(s):
    return s.run("return document.querySelector('[data-testid=toast]')?.textContent ?? document.querySelector('[role=status]')?.textContent ?? '';")


def open_fixture(s, home, name, frames):
    docs = os.path.join(home, "docs")
    os.makedirs(docs, exist_ok=True)
    path = os.path.join(docs, name + ".vqm")
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"version": 1, "pages": [{"id": "page-970", "width": 794, "height": 1123, "frames": frames}]}, f,
                  ensure_ascii=False)
    return open_path(s, path)


def open_path(s, path):
    """Opens the document file through File ▸ Open; its path."""
    keys, name = XKeys(), os.path.splitext(os.path.basename(path))[0]
    start_clean(s)
    # Typing into the panel's location field now and then loses a key to its completion on a
    # busy machine: a second try types the path again.
    for _ in range(2):
        press(s, CTRL, "o")
        answer_panel(keys, "Open", path)
        if wait_until(lambda: s.command("GET", "/title") == f"{name} - Varqel Multiplatform"):
            return path
        if keys.wait_for_window("Open", 1):
            keys.key("Escape")
    raise AssertionError(f"the title after opening is {s.command('GET', '/title')!r}")


def saved_frames(path):
    with open(path, encoding="utf-8") as f:
        return {frame["id"]: frame for frame in json.load(f)["pages"][0]["frames"]}


def save_and_read(s, path):
    before = os.path.getmtime(path)
    press(s, CTRL, "s")
    if not wait_until(lambda: os.path.getmtime(path) != before and not s.command("GET", "/title").startswith("*"), 20):
        raise AssertionError(f"Ctrl+S did not save the document again (file written: {os.path.getmtime(path) != before}, "
                             f"title {s.command('GET', '/title')!r}, focus on "
                             f"{s.run('return document.activeElement?.tagName;')})")
    return saved_frames(path)


def text_frame(frame_id, y, html, **fields):
    return {"id": frame_id, "kind": "text", "isPageFrame": frame_id == "frame-971", "x": 40, "y": y, "width": 714,
            "height": 200, "text": "", "html": html, "fontKey": "noto-nastaliq", "fontSize": 13, "lang": "ur",
            "dir": "rtl", "align": "right", "lineHeight": 1.7, **fields}


@check
def menus_open_by_click_pointing_and_alt_letter_and_show_desktop_entries(s, home):
    start_clean(s)
    press(s, ALT, SHIFT, "o")
    time.sleep(0.4)
    expect(open_menu_label(s), None, "menu open after Alt+Shift+O")
    press(s, ALT, "o")
    if not wait_until(lambda: open_menu_label(s) == "Format", 5):
        raise AssertionError(f"Alt+O opened {open_menu_label(s)!r}")
    close_menus(s)

    click_trigger(s, "File")
    if not wait_until(lambda: open_menu_label(s) == "File", 5):
        raise AssertionError("a click did not open File")
    file_rows = {label: (shortcut, disabled) for label, shortcut, disabled in visible_rows(s, "File")}
    expect("Exit" in file_rows, True, "File shows Exit")
    expect("Open From Computer…" in file_rows, False, "File shows Open From Computer…")
    expect(file_rows["Save"], ("Ctrl+S", False), "Save row")
    expect(file_rows["Exit"][0], "Alt+F4", "Exit shortcut")
    expect(file_rows["Print…"], ("Ctrl+P", False), "Print… row")
    hover(s, s.run("return [...document.querySelectorAll('.menu-trigger')].find(t => t.textContent === 'Edit');"))
    if not wait_until(lambda: open_menu_label(s) == "Edit", 5):
        raise AssertionError(f"pointing at Edit while File was open left {open_menu_label(s)!r} open")
    edit_rows = {label: shortcut for label, shortcut, _ in visible_rows(s, "Edit")}
    expect(edit_rows["Redo"], "Ctrl+Y", "Redo shortcut")
    close_menus(s)


@check
def format_commands_reach_the_saved_document(s, home):
    try:
        path = open_fixture(s, home, "formats", [
            text_frame("frame-971", 40, "abc<div>def</div>", height=300),
            text_frame("frame-972", 700, POEM_HTML, fontSize=400),
            {"id": "frame-973", "kind": "image", "isPageFrame": False, "x": 100, "y": 400, "width": 120, "height": 80,
             "src": ONE_PIXEL_PNG},
        ])
        # Increase Indent ten times with the caret in the loose first line "abc": only "abc" moves, up to 240 px.
        put_caret(s, "frame-971", [0], 1)
        for _ in range(10):
            press(s, CTRL, "]")
        # Increase Font Size from the menu: 13 → 14; Bold at a collapsed caret: the whole frame.
        choose(s, "Format", "Increase Font Size")
        put_caret(s, "frame-971", [0, 0], 2)
        press(s, CTRL, "b")
        # Centre on poem rows only: the message, and the poem unchanged; 400 stays 400.
        put_caret(s, "frame-972", [0, 0, 0], 1)
        press(s, CTRL, "e")
        if not wait_until(lambda: POEM_ALIGN_MESSAGE in toast_text(s), 5):
            raise AssertionError(f"no poem message after Center; the toast reads {toast_text(s)!r}")
        choose(s, "Format", "Increase Font Size")
        # Rotate the picture right three times from the menu.
        s.command("POST", f"/element/{element(s, '.page [data-frame-id=frame-973]')}/click", {})
        picture_selected = "return !!document.querySelector('.page [data-frame-id=frame-973].selected');"
        if not wait_until(lambda: s.run(picture_selected), 5):
            raise AssertionError("clicking the picture did not select it")
        for _ in range(3):
            choose(s, "Format", "Rotate", "Rotate Right 90°")
        frames = save_and_read(s, path)
        main, poem, picture = frames["frame-971"], frames["frame-972"], frames["frame-973"]
        expect(main["html"], '<div style="margin-inline-start: 240px;">abc</div><div>def</div>', "indented main frame")
        expect((main["fontSize"], main["bold"]), (14, True), "main frame size and bold")
        expect((poem["fontSize"], poem["html"]), (400, POEM_HTML), "poem frame")
        expect(picture["rotation"], -90, "rotation after three right turns")
        choose(s, "Format", "Rotate", "Reset Rotation")
        expect(save_and_read(s, path)["frame-973"]["rotation"], 0, "rotation after Reset")
        start_clean(s)
    finally:
        # Changing a frame's size is remembered for new documents: the checks after this one
        # start from the usual size.
        set_pref(s, "fontSize", None)


def xclip(*args, text=None):
    return subprocess.run(["xclip", "-selection", "clipboard", *args], input=text, capture_output=True, text=True,
                          timeout=10).stdout


@check
def menu_paste_takes_the_x_clipboard_and_copy_all_fills_it(s, home):
    # A document of its own: new documents take the size last chosen, which other checks change.
    open_fixture(s, home, "paste", [text_frame("frame-971", 40, "", height=1000, fontSize=32)])
    main = ".page .text-frame--page .text-frame-edit"
    s.command("POST", f"/element/{element(s, main)}/click", {})
    # xclip serves the clipboard in the foreground until it is ended.
    server = subprocess.Popen(["xclip", "-selection", "clipboard", "-i", "-quiet"], stdin=subprocess.PIPE, text=True,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        server.stdin.write("پہلی سطر\n\nتیسری سطر  ")
        server.stdin.close()
        time.sleep(0.5)
        choose(s, "Edit", "Paste")
        paragraphs = f"return [...document.querySelector('{main}').children].map(d => d.textContent);"
        if not wait_until(lambda: s.run(paragraphs) == ["پہلی سطر", "", "تیسری سطر  "], 10):
            raise AssertionError(f"after Edit ▸ Paste the paragraphs are {s.run(paragraphs)!r}")
    finally:
        server.terminate()
        server.wait(timeout=10)
    s.command("POST", f"/element/{element(s, '#document-canvas')}/click", {})
    choose(s, "Edit", "Copy All")
    if not wait_until(lambda: "All the text was copied (4 words) — paste it with Ctrl+V." in toast_text(s), 5):
        raise AssertionError(f"the toast after Copy All reads {toast_text(s)!r}")
    if not wait_until(lambda: xclip("-o") == "پہلی سطر\n\nتیسری سطر", 5):
        raise AssertionError(f"the X clipboard after Copy All holds {xclip('-o')!r}")
    start_clean(s)


@check
def toolbar_shows_tips_and_follows_the_selected_picture(s, home):
    open_fixture(s, home, "toolbar", [
        text_frame("frame-971", 40, "<div>abc</div>", height=500),
        {"id": "frame-973", "kind": "image", "isPageFrame": False, "x": 100, "y": 900, "width": 120, "height": 80,
         "src": ONE_PIXEL_PNG},
    ])
    hover(s, s.run("return document.querySelector(`button[data-command='file.save']`);"))
    tip = "return document.querySelector('[role=tooltip]')?.textContent ?? '';"
    if not wait_until(lambda: s.run(tip) == "Save (Ctrl+S) — Save this document", 5):
        raise AssertionError(f"the Save tooltip reads {s.run(tip)!r}")
    s.command("POST", f"/element/{element(s, '.page [data-frame-id=frame-973]')}/click", {})
    states = s.run("""const named = n => n === 'Font' ? document.querySelector('.app-toolbar [data-tour=font] button')
            : document.querySelector(`.app-toolbar [aria-label="${n}"]`);
        return ['Typing language', 'Font', 'Font size', 'Bold', 'Align Right', 'Choose text colour', 'Delete', 'Cut']
            .map(n => [n, named(n)?.disabled]);""")
    expect(states, [["Typing language", True], ["Font", True], ["Font size", True], ["Bold", True],
                    ["Align Right", True], ["Choose text colour", True], ["Delete", False], ["Cut", True]],
           "toolbar states with a picture selected")
    start_clean(s)


@check
def the_font_picker_is_176_px_wide_for_short_and_long_font_names(s, home):
    open_fixture(s, home, "font-widths", [
        text_frame("frame-971", 40, "<div>abc</div>", height=300, fontKey="mada", lang="en", dir="ltr", align="left"),
        text_frame("frame-972", 500, "<div>اردو</div>", height=300, fontKey="nafees-pakistani-naskh"),
    ])
    picker = "document.querySelector('.app-toolbar [data-tour=font] button')"
    for frame_id, label in (("frame-971", "Mada"), ("frame-972", "Nafees Pakistani Naskh")):
        editor = f".page .text-frame-edit[data-frame-id={frame_id}]"
        # On a loaded machine the opened document's frames can still be without a box here.
        if not wait_until(lambda: s.run("""const e = document.querySelector(arguments[0]);
                if (!e) return false;
                e.scrollIntoView({block: 'center'});
                const box = e.getBoundingClientRect();
                return box.width > 0 && box.height > 0;""", editor), 10):
            raise AssertionError(f"the frame {frame_id} is not shown")
        s.command("POST", f"/element/{element(s, editor)}/click", {})
        if not wait_until(lambda: s.run(f"return {picker}.textContent.includes(arguments[0]);", label), 5):
            raise AssertionError(f"the font picker shows {s.run(f'return {picker}.textContent;')!r}, not {label}")
        box = s.run(f"""const button = {picker}.getBoundingClientRect();
            const label = {picker}.querySelector('.font-picker-label').getBoundingClientRect();
            return [button.width, label.right <= button.right && label.left >= button.left];""")
        expect(box, [176, True], f"the font picker's width, and its label inside it, for {label}")
    start_clean(s)


def children_of(pid):
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(fields[1]) == pid:
                found.append((int(entry), fields[0]))
    return found


@check
def links_go_to_the_system_opener_and_the_no_splash_switch_is_read(s, home):
    expect(s.invoke("launch_options"), {"ok": {"no_splash": False}}, "launch options without switches")
    stubs, record = stand_in_opener(home)
    opener = os.path.join(stubs, "xdg-open")
    # Only the stand-in opener and the WebDriver are on PATH, so removing the one leaves no xdg-open.
    os.symlink(shutil.which("WebKitWebDriver"), os.path.join(stubs, "WebKitWebDriver"))
    env = profile_env(home, PATH=stubs)
    other = Session(PROGRAM, env, args=[" -NoSplash "])
    try:
        wait_for_page(other)
        expect(other.invoke("launch_options"), {"ok": {"no_splash": True}}, "launch options with -NoSplash")
        choose(other, "Help", "Links", "Varqel website")
        if not wait_until(lambda: os.path.exists(record), 5):
            raise AssertionError("the Help link did not start xdg-open")
        expect(open(record).read(), "1|https://varqel.org\n", "arguments given to xdg-open")
        for i in range(20):
            expect(other.invoke("open_url", {"url": f"https://example.org/{i}?a=1&b=2"}), {"ok": None}, "open_url")
        program = other.program_pids()[0]
        if not wait_until(lambda: all(state != "Z" for _, state in children_of(program)), 10):
            raise AssertionError(f"defunct children remain: {children_of(program)}")
        wait_until(lambda: len(open(record).read().splitlines()) == 21, 10)
        for url in ["file:///etc/passwd", "javascript:alert(1)", " https://example.org", "https://example.org/\nx",
                    'https://example.org/"x', "https://example.org/\u0085"]:
            expect(other.invoke("open_url", {"url": url}), {"error": "Only web and e-mail links can be opened."}, url)
        time.sleep(0.5)
        expect(len(open(record).read().splitlines()), 21, "links handed to xdg-open")
        os.remove(opener)
        expect(other.invoke("open_url", {"url": "https://varqel.org"}),
               {"error": "Could not open the browser: No such file or directory"}, "open_url without xdg-open")
        choose(other, "Help", "Feedback…")
        dismiss_message(XKeys())
    finally:
        other.close()
