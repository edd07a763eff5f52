"""The user's own fonts in the desktop program: the fonts folder commands through the real host,
and the Fonts dialog, a document set in an added font, removing it and the missing-fonts banner.
Each check runs its own copy of the program in a fresh folder with a fresh HOME, so its fonts
folder starts out missing."""
import json
import os
import resource
import shutil
import tempfile
import time

from desktop_e2e import (PROGRAM, check, click_main_frame, drive_native_panel, element, expect, press, profile_env,
                         start_clean, wait_for_page, wait_until)
from webdriver import Session
from xkeys import XKeys

NASTALIQ = "/usr/share/fonts/truetype/noto/NotoNastaliqUrdu-Regular.ttf"
AMIRI_BOLD = "/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Bold.ttf"
AMIRI_QURAN = "/usr/share/fonts/opentype/fonts-hosny-amiri/AmiriQuran.ttf"
DEJAVU_SERIF = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"
NAFEES_WEB = "/usr/share/fonts/truetype/fonts-nafees/NafeesWeb.ttf"
FONT_LIMIT = 62_914_560
NOT_OURS = "That file is not in the fonts folder."


class OwnProgram:
    """The program copied into root/program, run with HOME root/home."""

    def __init__(self, root=None):
        self.root = root or tempfile.mkdtemp(prefix="varqel-fonts-e2e-")
        self.program_folder = os.path.join(self.root, "program")
        self.home = os.path.join(self.root, "home")
        self.fonts = os.path.join(self.program_folder, "fonts")
        self.app_fonts = os.path.join(self.home, "Library", "Application Support", "VarqelMultiplatform", "fonts")
        os.makedirs(self.program_folder, exist_ok=True)
        os.makedirs(self.home, exist_ok=True)
        self.program = os.path.join(self.program_folder, "varqel")
        if not os.path.exists(self.program):
            shutil.copy2(PROGRAM, self.program)
        env = profile_env(self.home)
        self.session = Session(self.program, env)
        wait_for_page(self.session)

    def close(self, keep=False):
        self.session.close()
        if not keep:
            shutil.rmtree(self.root, ignore_errors=True)

    def invoke(self, command, args=None):
        return self.session.invoke(command, args)

    def ok(self, command, args=None):
        answer = self.invoke(command, args)
        if "ok" not in answer:
            raise AssertionError(f"{command} failed: {answer}")
        return answer["ok"]

    def error(self, command, args=None):
        answer = self.invoke(command, args)
        if "error" not in answer:
            raise AssertionError(f"{command} did not fail: {answer}")
        return answer["error"]


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    return path


def read(path):
    with open(path, "rb") as f:
        return f.read()


def padded(path, size):
    data = read(path)
    return data + b"\0" * (size - len(data))


@check
def fonts_folder_commands_add_refuse_number_and_guard_through_the_real_host(s, home):
    p = OwnProgram()
    try:
        expect(p.ok("list_user_fonts"), [], "listing without a folder")
        expect((os.path.exists(p.fonts), os.path.exists(p.app_fonts)), (False, False), "folders made by listing")

        src = os.path.join(p.root, "src")
        nastaliq = read(NASTALIQ)
        files = [
            write(os.path.join(src, "Broken.ttf"), b"This is a text file, not a font.\n"),
            write(os.path.join(src, "Empty.ttf"), b""),
            write(os.path.join(src, "Cut.ttf"), nastaliq[:40]),
            write(os.path.join(src, "Font.woff"), nastaliq),
            write(os.path.join(src, "Fonts.ttc"), nastaliq),
            write(os.path.join(src, "TooLarge.ttf"), padded(NASTALIQ, FONT_LIMIT + 1)),
            write(os.path.join(src, "AtLimit.ttf"), padded(NASTALIQ, FONT_LIMIT)),
        ]
        result = p.ok("add_user_fonts", {"paths": files})
        expect(result["failed"], [
            ["Broken.ttf", "not a usable font (unknown magic)"],
            ["Empty.ttf", "not a usable font (unknown magic)"],
            ["Cut.ttf", "not a usable font (malformed font)"],
            ["Font.woff", "only .ttf and .otf fonts can be added"],
            ["Fonts.ttc", "only .ttf and .otf fonts can be added"],
            ["TooLarge.ttf", "the file is too large to be a font"],
        ], "refusals")
        expect([(f["file"], f["size"]) for f in result["added"]], [("AtLimit.ttf", FONT_LIMIT)], "added at the limit")
        expect(p.ok("remove_user_font", {"path": result["added"][0]["path"]}), None, "remove")
        expect(os.listdir(p.fonts), [], "folder after removing")

        first = p.ok("add_user_fonts", {"paths": [NASTALIQ]})["added"]
        expect(p.ok("add_user_fonts", {"paths": [NASTALIQ]})["added"], first, "the same font again")
        other = write(os.path.join(src, "other", "NotoNastaliqUrdu-Regular.ttf"), read(DEJAVU_SERIF))
        second = p.ok("add_user_fonts", {"paths": [other]})["added"]
        expect([f["file"] for f in second], ["NotoNastaliqUrdu-Regular (2).ttf"], "another font of that name")
        expect(sorted(os.listdir(p.fonts)), ["NotoNastaliqUrdu-Regular (2).ttf", "NotoNastaliqUrdu-Regular.ttf"],
               "folder")

        # A copy cut short by the file-size limit leaves neither a font nor a temporary file.
        pids = p.session.program_pids()
        limits = [resource.prlimit(pid, resource.RLIMIT_FSIZE) for pid in pids]
        for pid, (_, hard) in zip(pids, limits):
            resource.prlimit(pid, resource.RLIMIT_FSIZE, (65536, hard))
        try:
            cut_short = p.ok("add_user_fonts", {"paths": [AMIRI_BOLD]})
        finally:
            for pid, limit in zip(pids, limits):
                resource.prlimit(pid, resource.RLIMIT_FSIZE, limit)
        target = os.path.join(p.fonts, "Amiri-Bold.ttf")
        expect(cut_short, {"added": [], "failed": [
            ["Amiri-Bold.ttf", f"could not copy it to {target}: File too large (os error 27)"]]}, "cut-short copy")
        expect(sorted(os.listdir(p.fonts)), ["NotoNastaliqUrdu-Regular (2).ttf", "NotoNastaliqUrdu-Regular.ttf"],
               "folder after the cut-short copy")

        # A file dropped in by hand that is no font: one log line per listing.
        dropped = write(os.path.join(p.fonts, "Dropped.ttf"), b"dropped in by hand")
        expect(len(p.ok("list_user_fonts")), 2, "fonts listed")
        p.ok("list_user_fonts")
        with open(os.path.join(p.program_folder, "vqr_error.log"), encoding="utf-8") as f:
            skipped = [line for line in f if f"[fonts] " in line and "Skipped" in line]
        expect(len(skipped), 2, "Skipped lines")
        if not skipped[0].rstrip().endswith(f"Skipped {dropped}: not a usable font (unknown magic)"):
            raise AssertionError(f"log line {skipped[0]!r}")

        outside = write(os.path.join(src, "Outside.ttf"), read(AMIRI_QURAN))
        link = os.path.join(p.fonts, "Link.ttf")
        os.symlink(outside, link)
        text = write(os.path.join(p.fonts, "notes.txt"), b"notes")
        for command in ("read_user_font", "remove_user_font"):
            for refused in (outside, text, link):
                expect(p.error(command, {"path": refused}), NOT_OURS, f"{command} {refused}")
            missing = p.error(command, {"path": os.path.join(p.fonts, "Missing.ttf")})
            expect(missing, "Font not found: No such file or directory (os error 2)", f"{command} of a missing font")
        expect(os.path.exists(outside), True, "the link's target is kept")
        size = p.session.run_async("window.__VARQEL__.invoke('read_user_font', {path: arguments[0]})"
                                   ".then(bytes => done(bytes.byteLength), e => done(String(e)));", first[0]["path"])
        expect(size, len(read(NASTALIQ)), "bytes read")
    finally:
        p.close()


def dialog_text(s):
    return s.run("return document.querySelector('[data-testid=fonts-dialog]')?.innerText ?? null;")


def pick_all_files_in_panel(keys, title, folder):
    """Opens the folder in the several-files panel and picks every file in it."""
    if not keys.wait_for_window(title):
        raise AssertionError(f"no “{title}” panel")
    if not drive_native_panel(keys, "pick-all", title, folder):
        raise AssertionError(f"could not pick the files of {folder} in the “{title}” panel")


def sorted_added(report):
    """The report's “Added: …” line with the names in alphabetical order (the panel's order is its own)."""
    if not report or not report.startswith("Added: "):
        return report
    return "Added: " + ", ".join(sorted(report[len("Added: "):].rstrip(".").split(", "))) + "."


def open_fonts_dialog(s):
    s.run("window.varqelCommands.run('format.fonts'); return true;")
    if not wait_until(lambda: dialog_text(s) is not None):
        raise AssertionError("Fonts… did not open the Fonts dialog")


def click_button(s, text, within="[data-testid=fonts-dialog]"):
    clicked = s.run("""const [scope, text] = arguments;
        const button = [...document.querySelectorAll(scope + ' button')].find(b => b.textContent === text
            || b.title === text);
        if (!button) return false;
        button.click();
        return true;""", within, text)
    if not clicked:
        raise AssertionError(f"no button {text!r}")


def rows(s):
    return s.run("""return [...document.querySelectorAll('[data-testid=font-row]')]
        .map(row => [row.querySelector('.font-semibold').textContent,
                     row.querySelector('.text-neutral-600').textContent]);""")


def status(s):
    return s.run("return document.querySelector('[data-testid=fonts-dialog] [role=status]').innerText;")


def frame_family(s):
    return s.run("return getComputedStyle(document.querySelector('.text-frame-edit')).fontFamily;")


def open_document(s, keys, path):
    if not wait_until(lambda: dialog_text(s) is None):
        raise AssertionError("the Fonts dialog stayed open")
    time.sleep(0.5)  # let the closed dialog hand the focus back before the shortcut
    press(s, "\ue009", "o")
    if not keys.wait_for_window("Open"):
        raise AssertionError("no “Open” panel")
    # Ctrl+L opens the panel's location field first, so no typed key is lost while it appears;
    # on a loaded machine the path is typed again when the panel is still up.
    for _ in range(3):
        keys.key("l", "Control_L")
        time.sleep(0.5)
        keys.type(path)
        keys.key("Return")
        if wait_until(lambda: not keys.window_shown("Open"), 5):
            break
        keys.wait_for_window("Open")
        keys.key("a", "Control_L")
    name = os.path.splitext(os.path.basename(path))[0]
    if not wait_until(lambda: s.command("GET", "/title") == f"{name} - Varqel Multiplatform"):
        if keys.window_shown("Open"):
            keys.key("Escape")
        raise AssertionError(f"the title after opening is {s.command('GET', '/title')!r}")


@check
def a_user_adds_fonts_uses_one_and_removes_it_in_the_fonts_dialog(s, home):
    keys = XKeys()
    p = OwnProgram()
    try:
        s2 = p.session
        open_fonts_dialog(s2)
        text = dialog_text(s2)
        if "No fonts added yet. Press Add Font… to add one." not in text:
            raise AssertionError(f"the empty dialog says {text!r}")
        named = f"They are kept in {p.fonts}. You can also copy font files there and press Refresh."
        if not wait_until(lambda: named in dialog_text(s2)):
            text = dialog_text(s2)
            raise AssertionError(f"the dialog does not name the folder it made: {text!r}")
        expect(os.path.isdir(p.fonts), True, "folder made")

        # Add Font… opens the panel; cancelled, nothing is reported.
        click_button(s2, "Add Font…")
        if not keys.wait_for_window("Add fonts"):
            raise AssertionError("Add Font… showed no “Add fonts” panel")
        keys.key("Escape")
        if not wait_until(lambda: not keys.window_shown("Add fonts")):
            raise AssertionError("the panel did not close")
        expect(status(s2), "", "report after a cancelled panel")

        # The five files picked at once in the panel.
        picked = os.path.join(p.root, "picked")
        os.makedirs(picked)
        shutil.copy(NAFEES_WEB, os.path.join(picked, "NafeesWeb.ttf"))
        for path in (NASTALIQ, AMIRI_BOLD, AMIRI_QURAN, DEJAVU_SERIF):
            shutil.copy(path, picked)
        click_button(s2, "Add Font…")
        pick_all_files_in_panel(keys, "Add fonts", picked)
        added = "Added: Amiri Bold, Amiri Quran, DejaVu Serif, Nafees, Noto Nastaliq Urdu."
        if not wait_until(lambda: sorted_added(status(s2)) == added, 20):
            raise AssertionError(f"the report after picking five fonts is {status(s2)!r}")
        click_button(s2, "Refresh")
        if not wait_until(lambda: status(s2) == "5 fonts found."):
            raise AssertionError(f"the report after Refresh is {status(s2)!r}")
        expect(rows(s2), [
            ["Amiri Bold", "Amiri-Bold.ttf · 527 KB · Urdu · Arabic · English"],
            ["Amiri Quran", f"AmiriQuran.ttf · {round(os.path.getsize(AMIRI_QURAN) / 1024)} KB · Arabic"],
            ["DejaVu Serif", f"DejaVuSerif.ttf · {round(os.path.getsize(DEJAVU_SERIF) / 1024)} KB · English"],
            ["Nafees", f"NafeesWeb.ttf · {round(os.path.getsize(NAFEES_WEB) / 1024)} KB · Urdu · Arabic · English"],
            ["Noto Nastaliq Urdu",
             f"NotoNastaliqUrdu-Regular.ttf · {round(os.path.getsize(NASTALIQ) / 1024)} KB · Urdu · Arabic"],
        ], "rows")
        click_button(s2, "Close")

        # A document set in the added Amiri Bold shows it, and again after a restart.
        doc = os.path.join(p.root, "docs", "amiri.vqm")
        write(doc, json.dumps({"version": 1, "pages": [{"id": "p1", "width": 794, "height": 1123, "margin": 40,
              "frames": [{"id": "f1", "kind": "text", "isPageFrame": True, "x": 40, "y": 40, "width": 714,
                          "height": 1043, "text": "سلام دنیا", "fontKey": "user:Amiri Bold", "fontSize": 24,
                          "lang": "ur", "dir": "rtl"}]}]}).encode())
        open_document(s2, keys, doc)
        expect(frame_family(s2).split(",")[0].strip('" '), "VQ User Amiri Bold", "frame font")
        p.close(keep=True)
        p = OwnProgram(p.root)
        s2 = p.session
        open_document(s2, keys, doc)
        expect(frame_family(s2).split(",")[0].strip('" '), "VQ User Amiri Bold", "frame font after a restart")
        if not wait_until(lambda: s2.run_async(
                "document.fonts.ready.then(() => done(document.fonts.check('24px \"VQ User Amiri Bold\"', 'سلام')));")):
            raise AssertionError("the added font was not loaded into the page")
        expect(s2.run("return !!document.querySelector('[data-testid=missing-fonts-banner]');"), False, "banner")

        # Remove asks; No keeps the file, Yes deletes it and the banner names the font.
        open_fonts_dialog(s2)
        click_button(s2, "Remove Amiri Bold")
        if not keys.wait_for_window("Varqel"):
            raise AssertionError("Remove did not ask")
        keys.key("Escape")
        time.sleep(0.5)
        expect(os.path.exists(os.path.join(p.fonts, "Amiri-Bold.ttf")), True, "kept after No")
        click_button(s2, "Remove Amiri Bold")
        if not keys.wait_for_window("Varqel"):
            raise AssertionError("Remove did not ask again")
        keys.key("Return")
        if not wait_until(lambda: status(s2) == "Removed Amiri Bold."):
            raise AssertionError(f"the report after removing is {status(s2)!r}")
        expect(os.path.exists(os.path.join(p.fonts, "Amiri-Bold.ttf")), False, "deleted after Yes")
        click_button(s2, "Close")
        banner = "return document.querySelector('[data-testid=missing-fonts-banner]')?.innerText ?? '';"
        if not wait_until(lambda: "This document uses Amiri Bold, which isn't installed. Showing Noto Nastaliq Urdu "
                                  "instead." in s2.run(banner)):
            raise AssertionError(f"the banner says {s2.run(banner)!r}")
        expect(frame_family(s2).split(",")[0].strip('" '), "Noto Nastaliq Urdu", "text falls back")
    finally:
        p.close()


@check
def toolbar_font_picker_warns_for_a_punjabi_frame_and_finds_fonts_by_typed_letters(s, home):
    # The desktop's toolbar carries the picker: the same rules as on the Chromium test page.
    from menu_checks import open_fixture, text_frame
    open_fixture(s, home, "punjabi", [text_frame("frame-971", 40, "<div>ݨ</div>", height=600, lang="pnb")])
    click_main_frame(s)
    label = "return document.querySelector('.app-toolbar [data-tour=font] .font-picker-label').textContent;"
    before = s.run(label)
    s.command("POST", f"/element/{element(s, '.app-toolbar [data-tour=font] button.font-picker')}/click", {})
    if not wait_until(lambda: s.run("return !!document.querySelector('[role=listbox]');"), 5):
        raise AssertionError("the font list did not open")
    lacking = s.run("""return [...document.querySelectorAll('.font-picker-option--lacks')]
        .map(o => o.textContent);""")
    if not lacking or not all("— lacks Punjabi (Shahmukhi) letters" in text for text in lacking):
        raise AssertionError(f"the fonts that lack Punjabi letters read {lacking[:3]!r}")
    active = "return document.querySelector('.font-picker-option--active')?.getAttribute('data-key') ?? null;"
    press(s, "\ue011")  # Home
    s.command("POST", "/actions", {"actions": [{"type": "key", "id": "k", "actions": [
        action for letter in "not" for action in ({"type": "keyDown", "value": letter}, {"type": "keyUp", "value": letter})]}]})
    s.command("DELETE", "/actions")
    expect(s.run(active), "noto-nastaliq", "the font found by typing n, o, t")
    press(s, "\ue00c")  # Escape closes without choosing
    if not wait_until(lambda: s.run("return !document.querySelector('[role=listbox]');"), 5):
        raise AssertionError("Escape left the font list open")
    expect(s.run(label), before, "the font after Escape")
    start_clean(s)
