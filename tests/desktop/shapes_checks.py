"""Shapes, the object bar, the colour dialog and Page Setup in the desktop program: the 25 shapes
inserted from the menu against the golden picture, the same page as a vector PDF, and page setup
read back from the saved file."""
import base64
import json
import os
import re
import subprocess

from desktop_e2e import (TOP, XKeys, answer_panel, check, drive_native_panel, element, expect, export_pdf,
                         open_pages, open_urdu_pages, poppler, press, start_clean, type_over, wait_until)
from menu_checks import CTRL, SHIFT, choose, element_id, open_fixture, save_and_read

GOLDEN = os.path.join(TOP, "tests", "shapes", "golden-25-shapes.png")
with open(os.path.join(TOP, "ui", "e2e", "support", "comparePictures.js"), encoding="utf-8") as _f:
    COMPARE = _f.read()
# The grid the golden picture shows (ui/e2e/support/shapeGrid.ts): five by five inside the margins.
GRID_AREA = {"x": 47, "y": 140, "width": 700, "height": 650}
LABELS = ["Rectangle", "Rounded rectangle", "Ellipse", "Dot (bullet)", "Triangle", "Diamond", "Pentagon", "Hexagon",
          "Diagonal line", "Horizontal line", "Vertical line", "Right arrow", "Left arrow", "Double arrow", "Chevron",
          "Cross / plus", "Speech callout", "Oval speech callout", "Five-point star", "Eight-point star", "Crescent",
          "Heart", "Hand-drawn heart", "Heart with arrow", "Broken heart"]
URDU_WORDS = "اردو کی کتاب"
BAR = "[data-testid=object-bar]"
# Pixels that differ even one pixel away, out of the 455,000 compared: WebKit and Chromium
# smooth edges a little differently; a missing or misplaced shape gives thousands.
FEW_PIXELS = 150


def grid_place(index):
    column, row = index % 5, index // 5
    width, height = (40, 40) if LABELS[index] == "Dot (bullet)" else (120, 90)
    return (GRID_AREA["x"] + 140 * column + (140 - width) // 2, GRID_AREA["y"] + 20 + 130 * row + (90 - height) // 2,
            width, height)


def set_field(s, label, value):
    type_over(s, f'{BAR} input[aria-label="{label}"]', f"{value}\ue007")


def field_value(s, label):
    return s.run(f"return document.querySelector('{BAR} input[aria-label=\"{label}\"]').value;")


def insert_shape(s, label):
    before = s.run("return document.querySelectorAll('.page .frame-shape').length;")
    choose(s, "Insert", "Shape", label)
    if not wait_until(lambda: s.run("return document.querySelectorAll('.page .frame-shape').length;") == before + 1, 5):
        raise AssertionError(f"Insert ▸ Shape ▸ {label} added no shape")


def matches_golden(s, picture_url, crop):
    """The comparison (comparePictures.js) of the crop of a picture with the golden picture, made in the page."""
    with open(GOLDEN, "rb") as f:
        golden = png_url(f.read())
    return s.run_async(f"""
        const [picture, golden, crop] = arguments;
        const image = new Image();
        image.src = picture;
        image.decode().then(async () => {{
          const canvas = document.createElement('canvas');
          canvas.width = crop.width;
          canvas.height = crop.height;
          canvas.getContext('2d').drawImage(image, -crop.x, -crop.y);
          done(await (async function () {{ {COMPARE} }})(canvas.toDataURL('image/png'), golden, null));
        }}, e => done(String(e)));""", picture_url, golden, crop)


def png_url(data):
    return "data:image/png;base64," + base64.b64encode(data).decode()


def click_page_at(s, x, y):
    """A mouse click at a point of the first page, scrolled into view first."""
    s.run("document.getElementById('document-canvas').scrollTo(0, arguments[0]);", max(0, y - 300))
    left, top = s.run("const r = document.querySelector('.page').getBoundingClientRect(); return [r.left, r.top];")
    at = {"type": "pointerMove", "origin": "viewport", "x": round(left + x), "y": round(top + y)}
    s.command("POST", "/actions", {"actions": [{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                                                "actions": [at, {"type": "pointerDown", "button": 0},
                                                            {"type": "pointerUp", "button": 0}]}]})


def main_frame(text):
    return {"id": "frame-960", "kind": "text", "isPageFrame": True, "x": 40, "y": 40, "width": 714, "height": 1043,
            "text": text, "html": f"<div>{text}</div>", "fontKey": "noto-nastaliq", "fontSize": 28, "lang": "ur",
            "dir": "rtl", "align": "right", "lineHeight": 1.7}


@check
def twenty_five_shapes_from_the_menu_match_the_golden_picture_and_their_vector_pdf(s, home):
    # Room for the whole grid at 100 %: an earlier check may have left the window small or zoomed.
    s.command("POST", "/window/rect", {"width": 1280, "height": 990})
    open_fixture(s, home, "shapes", [main_frame(URDU_WORDS)])
    press(s, CTRL, "1")
    for index, label in enumerate(LABELS):
        insert_shape(s, label)
        x, y, width, height = grid_place(index)
        for field, value in (("W", width), ("H", height), ("X", x), ("Y", y)):
            set_field(s, field, value)
    press(s, CTRL, "s")
    if not wait_until(lambda: s.command("GET", "/title") == "shapes - Varqel Multiplatform"):
        raise AssertionError(f"not saved: the title is {s.command('GET', '/title')!r}")
    with open(os.path.join(home, "docs", "shapes.vqm"), encoding="utf-8") as f:
        saved = [frame for frame in json.load(f)["pages"][0]["frames"] if frame["kind"] == "shape"]
    expect([[frame["x"], frame["y"], frame["width"], frame["height"]] for frame in saved],
           [list(grid_place(index)) for index in range(len(LABELS))], "the shapes' places in the saved file")
    # The main frame selected leaves no handles; Print Preview shows the page as it prints.
    click_page_at(s, 400, 1000)
    if not wait_until(lambda: s.run("return !document.querySelector('.frame-handle');"), 5):
        raise AssertionError("a click on the main frame below the shapes leaves handles on the page")
    press(s, CTRL, SHIFT, "p")
    wait_until(lambda: s.run("return document.querySelector('.text-frame-edit')?.getAttribute('contenteditable') !== 'true';"), 5)
    s.run_async("document.fonts.ready.then(() => requestAnimationFrame(() => done(true)));")
    # The grid scrolled to the top of the canvas, where the whole of it shows.
    box = s.run("""const canvas = document.getElementById('document-canvas');
        const page = () => document.querySelector('.page').getBoundingClientRect();
        canvas.scrollBy(0, page().top + arguments[0] - canvas.getBoundingClientRect().top);
        return [page().left, page().top];""", GRID_AREA["y"] - 4)
    shot = s.command("GET", "/screenshot")
    crop = {"x": round(box[0]) + GRID_AREA["x"], "y": round(box[1]) + GRID_AREA["y"],
            "width": GRID_AREA["width"], "height": GRID_AREA["height"]}
    screen = matches_golden(s, "data:image/png;base64," + shot, crop)
    if not isinstance(screen, dict) or screen["differing"] > FEW_PIXELS:
        raise AssertionError(f"the page does not match the golden picture: {screen}")
    press(s, CTRL, SHIFT, "p")

    pdf = export_pdf(s, XKeys(), os.path.join(home, "docs", "shapes-out"))
    picture = os.path.join(home, "docs", "shapes-out-page")
    subprocess.run(["pdftoppm", "-png", "-r", "96", "-f", "1", "-l", "1", "-singlefile", pdf, picture], check=True)
    with open(picture + ".png", "rb") as f:
        page_png = f.read()
    printed = matches_golden(s, png_url(page_png), GRID_AREA)
    if not isinstance(printed, dict) or printed["differing"] > FEW_PIXELS:
        raise AssertionError(f"the vector PDF does not match the golden picture: {printed}")
    words = re.sub("[\u202a-\u202e]", "", poppler("pdftotext", pdf, "-")).split()
    for word in URDU_WORDS.split():
        if word not in words:
            raise AssertionError(f"pdftotext does not find “{word}”: {words}")
    # Drawn as paths, not a page picture.
    expect(poppler("pdfimages", "-list", pdf).strip().count("\n"), 1, "pictures in the PDF (the header lines only)")
    start_clean(s)


@check
def a_heart_stretched_to_300_by_100_is_wide_and_flat(s, home):
    start_clean(s)
    insert_shape(s, "Heart")
    set_field(s, "W", 300)
    set_field(s, "H", 100)
    size = s.run("const r = document.querySelector('.page .frame-shape path').getBoundingClientRect();"
                 "return [Math.round(r.width), Math.round(r.height)];")
    expect(size, [300, 100], "the drawn heart's size")
    start_clean(s)


@check
def a_page_number_or_one_rotated_shape_takes_the_picture_writer(s, home):
    shape = {"id": "frame-961", "kind": "shape", "shape": "star", "x": 100, "y": 300, "width": 160, "height": 160,
             "fill": "#5f5f5f", "borderWidth": 0}
    keys = XKeys()
    for name, frames, number in (("rotated", [main_frame(URDU_WORDS), dict(shape, rotation=30)], None),
                                 ("numbered", [main_frame(URDU_WORDS), shape], {"value": 1, "style": "persian"})):
        page = {"id": "page-960", "width": 794, "height": 1123, "frames": frames}
        if number:
            page["pageNumber"] = number
        open_pages(s, keys, home, name, [page])
        # named apart from the other checks' PDFs, so the Save panel never asks to replace one
        pdf = export_pdf(s, keys, os.path.join(home, "docs", "shape-" + name + "-out"))
        pictures = poppler("pdfimages", "-list", pdf).splitlines()[2:]
        expect([line.split()[8] for line in pictures], ["jpeg"], f"{name}: the page picture of the PDF")
        start_clean(s)


def click(s, selector):
    s.command("POST", f"/element/{element(s, selector)}/click", {})


def click_button(s, scope, label):
    button = s.run("return [...document.querySelectorAll(arguments[0] + ' button')]"
                   ".find(b => b.textContent.trim() === arguments[1]);", scope, label)
    s.command("POST", f"/element/{element_id(button)}/click", {})


@check
def page_setup_a5_landscape_with_urdu_page_numbers_is_saved_and_undone_in_one_step(s, home):
    keys = XKeys()
    open_urdu_pages(s, keys, home, name="page-setup")
    choose(s, "File", "Page Setup…")
    dialog = "[data-testid=page-setup]"
    if not wait_until(lambda: s.run(f"return !!document.querySelector('{dialog}');"), 5):
        raise AssertionError("File ▸ Page Setup… shows no dialog")
    expect(s.run("return document.activeElement.id;"), "ps-paper", "the field focused first")
    type_over(s, "#ps-margin", "6")
    expect(s.run(f"return [...document.querySelectorAll('{dialog} button')].find(b => b.textContent === 'OK').disabled;"),
           True, "OK with 6 mm margins")
    click(s, "#ps-paper option[value=a5]")
    click_button(s, dialog, "Landscape")
    type_over(s, "#ps-margin", "20")
    click(s, f"{dialog} input[type=checkbox]")
    click(s, "#ps-digits option[value=persian]")
    type_over(s, "#ps-start", "5")
    expect(s.run(f"return document.querySelector('{dialog} figcaption').textContent;"), "A5 · Landscape", "caption")
    click_button(s, dialog, "OK")
    if not wait_until(lambda: s.run("return document.querySelector('[aria-label=\"Page number\"]')?.textContent;") == "۵", 5):
        raise AssertionError("page 1 does not show ۵")
    press(s, CTRL, "s")
    path = os.path.join(home, "docs", "page-setup.vqm")
    if not wait_until(lambda: s.command("GET", "/title") == "page-setup - Varqel Multiplatform"):
        raise AssertionError(f"not saved: the title is {s.command('GET', '/title')!r}")
    with open(path, encoding="utf-8") as f:
        pages = json.load(f)["pages"]
    expect([[p["width"], p["height"], p["pageNumber"]] for p in pages],
           [[794, 559, {"value": 5 + i, "style": "persian"}] for i in range(len(pages))], "saved pages")
    for p in pages:
        main = next(frame for frame in p["frames"] if frame.get("isPageFrame"))
        if abs(p["margin"] - 75.59) > 0.01 or [main["x"], main["y"]] != [p["margin"], p["margin"]]:
            raise AssertionError(f"margin {p['margin']}, main frame at {main['x']}, {main['y']}")
    s.run("document.getElementById('document-canvas').focus();")
    press(s, CTRL, "z")
    if not wait_until(lambda: s.run("return [...document.querySelectorAll('.page')].every(p => p.style.width === '794px' "
                                    "&& p.style.height === '1123px') && !document.querySelector('[aria-label=\"Page number\"]');"), 5):
        raise AssertionError("one Ctrl+Z does not bring back A4 without page numbers")
    start_clean(s)


@check
def a_colour_picked_in_the_gtk_chooser_is_applied_to_the_shape(s, home):
    keys = XKeys()
    start_clean(s)
    insert_shape(s, "Rectangle")
    click(s, f'{BAR} button[aria-label="Fill color"]')
    if not wait_until(lambda: s.run("return !!document.querySelector('[data-testid=color-dialog]');"), 5):
        raise AssertionError("the Fill color button opens no dialog")
    before = set(name for _, name in keys._titles())
    click(s, "[data-testid=color-dialog] input[type=color]")
    if not wait_until(lambda: set(name for _, name in keys._titles()) - before, 10):
        raise AssertionError("no colour chooser window")
    chooser = sorted(set(name for _, name in keys._titles()) - before)[0]
    # The palette's Dark Red swatch, then the chooser's Select button.
    if not drive_native_panel(keys, "choose-colour", chooser, "Dark Red"):
        keys.key("Escape")
        raise AssertionError(f"could not pick Dark Red in the “{chooser}” window")
    picked = s.run("return document.querySelector('[data-testid=color-dialog] input[type=text]').value;")
    expect(picked, "#c01c28", "the colour the chooser gave (its Dark Red)")
    click_button(s, "[data-testid=color-dialog]", "Apply color")
    if not wait_until(lambda: s.run("return document.querySelector('.page .frame-shape path').getAttribute('fill');") == picked, 5):
        raise AssertionError(f"the shape is not filled with the picked {picked}")
    start_clean(s)


def shape_box(s):
    """The drawn rectangle's place, size and turn as the page shows it."""
    return s.run("const box = document.querySelector('.page .frame-shape').closest('[data-frame-id]').style;"
                 "return [box.left, box.top, box.width, box.height, box.transform];")


@check
def object_bar_keeps_typed_values_in_the_file_bounds_and_shows_what_was_stored(s, home):
    keys = XKeys()
    path = open_fixture(s, home, "object-bar-bounds", [main_frame(URDU_WORDS)])
    insert_shape(s, "Rectangle")
    # [field, typed, what the field shows after Enter]: a side below the least is raised to it, an
    # angle is turned into −180…180, and what lies beyond the bounds of a file is kept at them.
    for label, typed, shown in (("W", 10, "40"), ("W", -50, "40"), ("Rotate", 720, "0"), ("Rotate", 270, "-90"),
                                ("W", 50000, "20000"), ("H", 99999999, "20000"), ("X", -30000, "-20000"),
                                ("Y", 25000, "20000")):
        set_field(s, label, typed)
        if not wait_until(lambda: field_value(s, label) == shown, 5):
            raise AssertionError(f"{label} {typed} leaves the field showing {field_value(s, label)!r}, not {shown!r}")
    shown_box = ["-20000px", "20000px", "20000px", "20000px", "rotate(-90deg)"]
    expect(shape_box(s), shown_box, "the rectangle on the page")
    saved = [frame for frame in save_and_read(s, path).values() if frame["kind"] == "shape"]
    expect([[frame[key] for key in ("x", "y", "width", "height", "rotation")] for frame in saved],
           [[-20000, 20000, 20000, 20000, -90]], "the rectangle in the saved file")
    start_clean(s)
    press(s, CTRL, "o")
    answer_panel(keys, "Open", path)
    if not wait_until(lambda: s.command("GET", "/title") == "object-bar-bounds - Varqel Multiplatform"):
        raise AssertionError(f"the title after opening is {s.command('GET', '/title')!r}")
    if not wait_until(lambda: s.run("return !!document.querySelector('.page .frame-shape');"), 5):
        raise AssertionError("the reopened document shows no rectangle")
    expect(shape_box(s), shown_box, "the reopened rectangle on the page")
    start_clean(s)
