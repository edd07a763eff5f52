"""Page pictures in the desktop program's web view: the picture PDF of a document the outline
writer cannot draw, compared with the page on screen, its fallback drawing, and Export As
Picture written through the host."""
import base64
import json
import os
import re
import stat
import subprocess
import time

from desktop_e2e import (answer_panel, check, element, expect, export_pdf, open_pages, poppler, start_clean,
                         urdu_frame, wait_until)
from xkeys import XKeys

URDU = "سال 2024 میں ہم نے یہ کتاب لکھی"
SHOWN_ROWS = 600

def on_loaded_picture(arguments_line, body):
    """A script that loads the picture given as a data URL (`src`, named by `arguments_line`) into
    a canvas `c` with its context `ctx`, then runs `body`, which hands its answer to `done`."""
    return arguments_line + """
const image = new Image();
image.onload = () => {
  const c = document.createElement('canvas');
  c.width = image.naturalWidth; c.height = image.naturalHeight;
  const ctx = c.getContext('2d');
  ctx.drawImage(image, 0, 0);
""" + body + """};
image.onerror = () => done('the picture did not load');
image.src = src;
"""


# Measures a picture given as a data URL: the box around its dark pixels and the bands of rows
# holding some, within its first `rows` rows; and the solid grey of the PDF's credit mark in a box.
MEASURE_INK = on_loaded_picture("const [src, rows, markBox] = arguments;", """
  const height = Math.min(rows, c.height), width = c.width;
  const data = ctx.getImageData(0, 0, width, height).data;
  let left = width, top = height, right = -1, bottom = -1;
  const bands = [];
  for (let y = 0; y < height; y++) {
    let ink = false;
    for (let x = 0; x < width; x++) {
      const i = (y * width + x) * 4;
      if (0.299 * data[i] + 0.587 * data[i + 1] + 0.114 * data[i + 2] >= 140) continue;
      ink = true;
      left = Math.min(left, x); right = Math.max(right, x); top = Math.min(top, y); bottom = Math.max(bottom, y);
    }
    if (!ink) continue;
    const last = bands[bands.length - 1];
    if (last && last[1] >= y - 3) last[1] = y; else bands.push([y, y]);
  }
  let mark = 0;
  if (markBox) {
    const [mx, my, mw, mh] = markBox;
    const m = ctx.getImageData(mx, my, mw, mh).data;
    for (let i = 0; i < m.length; i += 4)
      if (Math.abs(m[i] - 166) < 24 && m[i] === m[i + 1] && m[i + 1] === m[i + 2]) mark++;
  }
  done({size: [c.width, c.height], box: right < 0 ? null : [left, top, right, bottom], bands, mark});
""")


def data_url(path, kind="png"):
    with open(path, "rb") as f:
        return f"data:image/{kind};base64," + base64.b64encode(f.read()).decode()


def pdf_page_at_96_dpi(pdf, page=1):
    prefix = pdf[:-len(".pdf")] + f"-96dpi-{page}"
    subprocess.run(["pdftoppm", "-r", "96", "-png", "-f", str(page), "-l", str(page), "-singlefile", pdf, prefix],
                   check=True)
    return prefix + ".png"


def ink(s, url, rows=100000, mark_box=None):
    measured = s.run_async(MEASURE_INK, url, rows, mark_box)
    if isinstance(measured, str):
        raise AssertionError(measured)
    return measured


def agree(a, b, tolerance, what):
    """Boxes and bands of ink within `tolerance` pixels of each other."""
    if len(a["bands"]) != len(b["bands"]) or any(
            abs(x - y) > tolerance for x, y in zip(a["box"] + sum(a["bands"], []), b["box"] + sum(b["bands"], []))):
        raise AssertionError(f"{what}: {a['box']} {a['bands']} against {b['box']} {b['bands']}")


def screen_shot_of_page(s, page_id):
    """The page as the window shows it at 100 %, and how many of its rows the canvas shows."""
    # earlier checks may have made the window smaller, and the export's message covers the foot
    s.command("POST", "/window/rect", {"width": 1280, "height": 960})
    time.sleep(5)
    rows = s.run("""const page = document.querySelector(arguments[0]);
                    page.scrollIntoView({block: 'start'});
                    const canvas = document.getElementById('document-canvas').getBoundingClientRect();
                    return Math.floor(canvas.bottom - page.getBoundingClientRect().top) - 2;""",
                 f".page[data-page-id={page_id}]")
    shot = s.command("GET", f"/element/{element(s, f'.page[data-page-id={page_id}]')}/screenshot")
    return "data:image/png;base64," + shot, min(SHOWN_ROWS, rows)


def bold_and_numbered_pages():
    return [
        {"id": "page-1", "width": 794, "height": 1123, "pageNumber": {"value": 1, "style": "decimal"},
         "frames": [urdu_frame("main-1", URDU),
                    urdu_frame("bold-1", "Report", isPageFrame=False, x=100, y=300, width=500, height=80,
                               fontKey="noto-naskh", lang="en", dir="ltr", align="left", bold=True,
                               color="#8b1a1a", fill="#fdf3d7", borderWidth=2, borderColor="#1a1714")]},
        {"id": "page-2", "width": 794, "height": 1123, "frames": [urdu_frame("main-2", "اردو زبان")]},
    ]


@check
def picture_pdf_of_bold_text_and_a_page_number_shows_the_page_as_on_screen(s, home):
    keys = XKeys()
    open_pages(s, keys, home, "numbered", bold_and_numbered_pages())
    s.run("document.activeElement && document.activeElement.blur(); return true;")
    pdf = export_pdf(s, keys, os.path.join(home, "docs", "numbered-out"))
    info = poppler("pdfinfo", pdf)
    if not re.search(r"^Pages:\s+2$", info, re.M) or not re.search(r"^Page size:\s+595.5 x 842.25 pts", info, re.M):
        raise AssertionError(f"pdfinfo of the picture PDF:\n{info}")
    images = [line.split() for line in poppler("pdfimages", "-list", pdf).splitlines()[2:]]
    expect([(cols[0], cols[3], cols[4], cols[8]) for cols in images],
           [("1", "2382", "3369", "jpeg"), ("2", "2382", "3369", "jpeg")], "pictures of the pages")
    words = re.sub("[\u202a-\u202e]", "", poppler("pdftotext", "-raw", pdf, "-")).split()
    expect(words, URDU.split() + ["Report", "اردو", "زبان"], "words of the text layer")

    # the top of the page, which the window shows above its status bar
    screen, rows = screen_shot_of_page(s, "page-1")
    if rows < 400:
        raise AssertionError(f"the window shows only {rows} rows of the page")
    shown = ink(s, screen, rows)
    # the page number and the mark at the foot, and only one mark: at the left, beside the number
    printed = ink(s, data_url(pdf_page_at_96_dpi(pdf)), rows, [28, 1086, 247, 25])
    expect(printed["size"][0], 794, "width of the PDF page at 96 dpi")
    agree(printed, shown, 1, "ink of the PDF page and of the page on screen")
    if printed["mark"] < 200:
        raise AssertionError(f"no credit mark at the left of the foot: {printed['mark']} grey pixels")
    whole = ink(s, data_url(pdf_page_at_96_dpi(pdf)), 100000, [300, 1080, 494, 43])
    expect(whole["mark"], 0, "grey of a second credit mark beside the page number")
    if not whole["bands"] or whole["bands"][-1][0] < 1090:
        raise AssertionError(f"no page number at the foot: {whole['bands']}")
    # the second page is cut from the same picture as the first, below it: it shows its own lines
    second_screen, second_rows = screen_shot_of_page(s, "page-2")
    agree(ink(s, data_url(pdf_page_at_96_dpi(pdf, 2)), second_rows), ink(s, second_screen, second_rows), 1,
          "ink of the second PDF page and of the second page on screen")

    # drawn by html2canvas-pro instead, the lines and frames stay where they were
    s.run("window.varqelRaster.forceFallback = true; return true;")
    try:
        fallback_pdf = export_pdf(s, keys, os.path.join(home, "docs", "numbered-fallback"))
    finally:
        s.run("window.varqelRaster.forceFallback = false; return true;")
    fallback = ink(s, data_url(pdf_page_at_96_dpi(fallback_pdf)), rows)
    agree(fallback, printed, 4, "ink of the fallback drawing and of the page")
    start_clean(s)


@check
def picture_pdfs_are_written_only_into_the_program_s_own_temporary_folder(s, home):
    keys = XKeys()
    temp = s.invoke("plugin:path|resolve_directory", {"directory": "Temp"})["ok"]
    before = set(os.listdir(temp))
    open_pages(s, keys, home, "numbered", bold_and_numbered_pages())
    export_pdf(s, keys, os.path.join(home, "docs", "numbered-temp"))
    made = sorted(set(os.listdir(temp)) - before)
    if len(made) != 1 or not re.fullmatch(r"varqel-print-\d+\.pdf", made[0]):
        raise AssertionError(f"files the export left in {temp}: {made}")
    expect(stat.S_IMODE(os.stat(temp).st_mode), 0o700, "permissions of the temporary folder")
    expect(os.stat(temp).st_uid, os.getuid(), "owner of the temporary folder")
    start_clean(s)


@check
def export_as_picture_writes_a_square_post_and_one_file_per_page(s, home):
    keys = XKeys()
    open_pages(s, keys, home, "Report", bold_and_numbered_pages())
    docs = os.path.join(home, "docs")

    def open_dialog():
        s.run("setTimeout(() => window.varqelCommands.run('file.exportPicture'), 0); return true;")
        if not wait_until(lambda: s.run("return !!document.querySelector('[data-testid=picture-preview]');"), 30):
            raise AssertionError("the Export As Picture dialog shows no preview")

    def export_through_dialog(path, saved, *clicks):
        open_dialog()
        for label in clicks + ("Export…",):
            s.run("""[...document.querySelectorAll('[data-testid=picture-export-dialog] button')]
                       .find(b => b.textContent === arguments[0] || b.getAttribute('aria-label') === arguments[0]).click();
                     return true;""", label)
        if not keys.wait_for_window("Export As Picture"):
            raise AssertionError("no “Export As Picture” panel")
        # the panel selects the offered name without its extension: the whole name is replaced
        keys.key("a", "Control_L")
        answer_panel(keys, "Export As Picture", path)
        if not wait_until(lambda: saved in s.run("return document.body.innerText;"), 60):
            raise AssertionError(f"no “{saved}” after Export As Picture; the folder holds {sorted(os.listdir(docs))}: "
                                 + s.run("return document.body.innerText.slice(-300);"))

    # Copy: a PNG on the X clipboard, or the sentence that the web view cannot take pictures
    open_dialog()
    s.run("""[...document.querySelectorAll('[data-testid=picture-export-dialog] button')]
               .find(b => b.textContent === 'Copy').click(); return true;""")
    copied, refused = "Picture copied — paste it into WhatsApp", "Copying pictures is not supported here — use Export instead."
    if not wait_until(lambda: any(t in s.run("return document.body.innerText;") for t in (copied, refused)), 60):
        raise AssertionError("Copy said nothing: " + s.run("return document.body.innerText.slice(-300);"))
    if copied in s.run("return document.body.innerText;"):
        targets = subprocess.run(["xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"], capture_output=True,
                                 text=True, timeout=10).stdout.split()
        if "image/png" not in targets:
            raise AssertionError(f"the clipboard offers {targets}")
    s.run("""const close = [...document.querySelectorAll('[data-testid=picture-export-dialog] button')]
               .find(b => b.textContent === 'Cancel'); close && close.click(); return true;""")

    export_through_dialog(os.path.join(docs, "post.png"), "Saved post.png (1080 × 1080 px).")
    post = ink(s, data_url(os.path.join(docs, "post.png")))
    expect(post["size"], [1080, 1080], "size of the Square post")

    export_through_dialog(os.path.join(docs, "Report.jpeg"), "Saved 2 pictures (Report-1.jpg …).", "JPEG", "All 2 pages")
    expect(sorted(name for name in os.listdir(docs) if name.startswith("Report-")), ["Report-1.jpg", "Report-2.jpg"],
           "pictures of the pages")
    expect(ink(s, data_url(os.path.join(docs, "Report-2.jpg"), "jpeg"))["size"], [1080, 1080], "size of page 2's post")
    start_clean(s)


# Counts the pixels of each named colour in a picture given as a data URL, within a box (x, y,
# w, h): a pixel counts for a colour when it is that colour laid over the white page at some
# strength and not washed out to near-white, told apart by the colour's own balance of channels.
COUNT_EFFECT_COLOURS = on_loaded_picture("const [src, box] = arguments;", """
  const [x, y, w, h] = box;
  const data = ctx.getImageData(x, y, Math.min(w, c.width - x), Math.min(h, c.height - y)).data;
  let gold = 0, red = 0;
  for (let i = 0; i < data.length; i += 4) {
    const [r, g, b] = [data[i], data[i + 1], data[i + 2]];
    // #d4a017 over white: blue falls fastest, then green
    if (r - b > 45 && g - b > 30 && r >= g) gold++;
    // #c00000 over white: green and blue fall together
    else if (r - g > 40 && Math.abs(g - b) < 20) red++;
  }
  done({gold, red});
""")

GLOW_WORD, SHADOW_WORD = "سنہرا", "سایہ"


def effect_span(word, effect, style):
    return f"<span data-varqel-fx='{json.dumps(effect)}' style=\"{style}\">{word}</span>"


GLOW = ({"glow": {"size": 0.16, "color": "#d4a017"}},
        "text-shadow: 0 0 0.08em #d4a017, 0 0 0.16em #d4a017, 0 0 0.288em rgba(212, 160, 23, 0.6);")
SHADOW = ({"shadow": {"x": 0, "y": 0.1, "blur": 0.2, "color": "#c00000"}}, "text-shadow: 0em 0.1em 0.2em rgba(192, 0, 0, 0.85);")
HIGHLIGHT = "background-color: rgb(255, 255, 0);"


def effects_frame_page(glow, shadow):
    """A page whose first line, in 40 px letters, holds the glow's word and then the shadow's."""
    frame = urdu_frame("fx-1", f"یہ {GLOW_WORD} اور {SHADOW_WORD} ہے", fontSize=40,
                       html=f"<div>یہ {glow} اور {shadow} ہے</div>")
    return [{"id": "page-fx", "width": 794, "height": 1123, "frames": [frame]}]


def effects_page():
    """A page whose first line holds a word with the gold glow and one with a soft red shadow below,
    in the markup the Text Effects dialog writes."""
    return effects_frame_page(effect_span(GLOW_WORD, *GLOW), effect_span(SHADOW_WORD, *SHADOW))


def highlighted_effects_page():
    """The glow and the shadow on yellow-highlighted words, stored as the editor stores them: a word
    with an effect highlighted takes the colour on the effect's span; a word highlighted inside text
    with an effect gets a span of its own inside the effect's."""
    return effects_frame_page(effect_span(GLOW_WORD, GLOW[0], f"{GLOW[1]} {HIGHLIGHT}"),
                              effect_span(f'<span style="{HIGHLIGHT}">{SHADOW_WORD}</span>', *SHADOW))


def effect_colours(s, url, box):
    counted = s.run_async(COUNT_EFFECT_COLOURS, url, box)
    if isinstance(counted, str):
        raise AssertionError(counted)
    return counted


def about_as_strong(printed, shown, what):
    """Each effect colour covers about as many pixels in the picture as on screen."""
    for colour in ("gold", "red"):
        if shown[colour] < 150:
            raise AssertionError(f"the screen shows too little {colour} to compare: {shown}")
        if not 0.6 * shown[colour] <= printed[colour] <= 1.6 * shown[colour]:
            raise AssertionError(f"{what}: {colour} pixels {printed[colour]} against {shown[colour]} on screen")


@check
def glows_and_shadows_show_in_picture_pdfs_about_as_strong_as_on_screen(s, home):
    keys = XKeys()
    open_pages(s, keys, home, "effects", effects_page())
    s.run("document.activeElement && document.activeElement.blur(); return true;")
    screen, rows = screen_shot_of_page(s, "page-fx")
    box = [0, 0, 794, min(rows, 200)]
    shown = effect_colours(s, screen, box)
    pdf = export_pdf(s, keys, os.path.join(home, "docs", "effects-out"))
    if " 1 " not in poppler("pdfimages", "-list", pdf).splitlines()[-1]:
        raise AssertionError("the effects did not go out as a picture PDF")
    about_as_strong(effect_colours(s, data_url(pdf_page_at_96_dpi(pdf)), box), shown, "the picture PDF")
    # drawn by html2canvas-pro instead, the glow and shadow keep their spread
    s.run("window.varqelRaster.forceFallback = true; return true;")
    try:
        fallback_pdf = export_pdf(s, keys, os.path.join(home, "docs", "effects-fallback"))
    finally:
        s.run("window.varqelRaster.forceFallback = false; return true;")
    about_as_strong(effect_colours(s, data_url(pdf_page_at_96_dpi(fallback_pdf)), box), shown, "the fallback drawing")
    start_clean(s)


# The boxes (x, y, w, h) of the highlighted runs of a page, from the page's top left corner.
HIGHLIGHT_BOXES = """const page = document.querySelector(arguments[0]).getBoundingClientRect();
  return [...document.querySelectorAll(arguments[0] + ' [style*=background-color]')].map(run => {
    const box = run.getBoundingClientRect();
    return [box.left - page.left, box.top - page.top, box.width, box.height].map(Math.round);
  });"""


def around(box, gap, reach):
    """The four strips round a box: from `gap` to `reach` pixels outside it."""
    x, y, w, h = box
    width = reach - gap
    return [[x - reach, y - reach, w + 2 * reach, width], [x - reach, y + h + gap, w + 2 * reach, width],
            [x - reach, y - gap, width, h + 2 * gap], [x + w + gap, y - gap, width, h + 2 * gap]]


def effect_colours_around(s, url, box):
    counted = [effect_colours(s, url, strip) for strip in around(box, 2, 16)]
    return {colour: sum(strip[colour] for strip in counted) for colour in ("gold", "red")}


@check
def highlighted_text_casts_its_glow_and_shadow_from_the_letters_only_in_picture_pdfs(s, home):
    keys = XKeys()
    open_pages(s, keys, home, "highlighted-effects", highlighted_effects_page())
    s.run("document.activeElement && document.activeElement.blur(); return true;")
    boxes = s.run(HIGHLIGHT_BOXES, ".page[data-page-id=page-fx]")
    expect(len(boxes), 2, "highlighted runs")
    screen, rows = screen_shot_of_page(s, "page-fx")
    if max(y + h for _, y, _, h in boxes) + 16 > rows:
        raise AssertionError(f"the window shows {rows} rows of the page, too few round the highlights {boxes}")
    pdf = export_pdf(s, keys, os.path.join(home, "docs", "highlighted-effects-out"))
    picture = data_url(pdf_page_at_96_dpi(pdf))
    for box in boxes:
        # the highlight is drawn where the screen shows it (yellow counts among the gold)
        shown_inside, printed_inside = effect_colours(s, screen, box), effect_colours(s, picture, box)
        if printed_inside["gold"] < 0.8 * shown_inside["gold"]:
            raise AssertionError(f"the highlight {box} holds {printed_inside} in the picture, {shown_inside} on screen")
        # round the box the page shows only what the letters cast; a few pixels of slack for edges
        # that fall on other fractions of a pixel
        shown, printed = effect_colours_around(s, screen, box), effect_colours_around(s, picture, box)
        if any(printed[colour] > shown[colour] + 40 for colour in ("gold", "red")):
            raise AssertionError(f"round the highlight {box} the picture PDF shows {printed} effect pixels, "
                                 f"the screen {shown}: the highlight casts a shadow")
    start_clean(s)
