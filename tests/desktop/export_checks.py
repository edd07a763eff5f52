"""Export As SVG and Export As GIF in the desktop program: one file per page written by the
host, the vector SVG drawn from the host's outlines, the GIF a 256-colour picture of the page."""
import os
import re
import subprocess

from desktop_e2e import check, expect, open_urdu_pages, poppler, start_clean, wait_until
from import_checks import answer_save_panel_with_whole_name, docs_folder
from xkeys import XKeys


def export_pages(s, keys, command, path, count):
    """Runs the command, names the files in the save panel and waits for the last one."""
    kind = command[-3:].lower()
    s.run("window.varqelCommands.run(arguments[0]);", command)
    answer_save_panel_with_whole_name(keys, "Export As " + kind.upper(), path)
    if not wait_until(lambda: s.run("return document.body.innerText.includes('Exported ');"), 90):
        raise AssertionError("no “Exported” message: " + s.run("return document.body.innerText.slice(-400);"))
    return [os.path.join(os.path.dirname(path), name) for name in sorted(os.listdir(os.path.dirname(path)))
            if re.match(rf"Book-\d\.{kind}$", name)][:count]


@check
def svg_export_writes_one_vector_file_per_page_that_readers_draw(s, home):
    keys = XKeys()
    open_urdu_pages(s, keys, home, name="svg-pages")
    docs = docs_folder(home)
    files = export_pages(s, keys, "file.exportSvg", os.path.join(docs, "Book.SVG"), 3)
    expect([os.path.basename(f) for f in files], ["Book-1.svg", "Book-2.svg", "Book-3.svg"],
           f"SVG files among {sorted(os.listdir(docs))} after “{s.run('return document.body.innerText.slice(-300);')}”")
    expect(s.run("return document.body.innerText.includes('Exported 3 files (Book-1.svg …) — scalable outlines.');"),
           True, "the message names the files and says they are outlines")
    for svg in files:
        subprocess.run(["xmllint", "--noout", svg], check=True)
        with open(svg, encoding="utf-8") as f:
            text = f.read()
        if re.search(r"<text|<tspan|font-family|@font-face", text):
            raise AssertionError(f"{svg} holds text or a font")
    # rsvg draws the first page's line where the page has it: ink at the top right, none below.
    pdf = os.path.join(docs, "Book-1-svg.pdf")
    subprocess.run(["rsvg-convert", "-f", "pdf", "-o", pdf, files[0]], check=True)
    info = poppler("pdfinfo", pdf)
    if not re.search(r"^Page size:\s+595\.\d* x 842\.\d* pts", info, re.M):
        raise AssertionError(f"the SVG page is not A4:\n{info}")
    prefix = os.path.join(docs, "Book-1-svg")
    subprocess.run(["pdftoppm", "-gray", "-r", "72", "-singlefile", pdf, prefix], check=True)
    with open(prefix + ".pgm", "rb") as f:
        _, width, height, _, pixels = f.read().split(maxsplit=4)
    width, height = int(width), int(height)
    top_right = sum(1 for y in range(0, 100) for x in range(width // 2, width) if pixels[y * width + x] < 128)
    middle = sum(1 for y in range(300, 600) for x in range(width) if pixels[y * width + x] < 128)
    if top_right < 100 or middle:
        raise AssertionError(f"ink of the drawn SVG: {top_right} at the first line, {middle} in the middle")
    start_clean(s)


@check
def gif_export_writes_a_256_colour_picture_of_each_page(s, home):
    keys = XKeys()
    open_urdu_pages(s, keys, home, texts=["اردو زبان"], name="gif-page")
    docs = os.path.join(docs_folder(home), "gif")
    os.makedirs(docs, exist_ok=True)
    s.run("window.varqelCommands.run('file.exportGif');")
    answer_save_panel_with_whole_name(keys, "Export As GIF", os.path.join(docs, "Page.gif"))
    path = os.path.join(docs, "Page.gif")
    if not wait_until(lambda: os.path.exists(path) and s.run(
            "return document.body.innerText.includes('Exported ' + arguments[0] + '.');", path), 90):
        raise AssertionError("no GIF written: " + s.run("return document.body.innerText.slice(-400);"))
    info = subprocess.run(["gifsicle", "--info", path], capture_output=True, text=True, check=True).stdout
    for part in ("logical screen 1588x2246", "1 image", "global color table [256]"):
        if part not in info:
            raise AssertionError(f"gifsicle --info lacks “{part}”:\n{info}")
    if re.search(r"extension|loop|delay|transparent", info):
        raise AssertionError(f"the GIF has extensions:\n{info}")
    start_clean(s)


@check
def the_host_writes_pictures_only_and_keeps_the_old_file_when_the_write_fails(s, home):
    docs = os.path.join(docs_folder(home), "write")
    os.makedirs(docs, exist_ok=True)
    refused = s.invoke("write_export_file", {"path": os.path.join(docs, "a.webp"), "data": [1, 2]})
    expect(refused, {"error": "Pictures can only be exported as .svg, .gif, .png or .jpg files."}, ".webp")
    expect(s.invoke("write_export_file", {"path": "a.png", "data": [1]}),
           {"error": "“a.png” cannot be used: not a full path."}, "relative path")
    target = os.path.join(docs, "page.JPEG")
    expect(s.invoke("write_export_file", {"path": target, "data": [255, 216, 255]}), {"ok": None}, "JPEG written")
    os.makedirs(target + ".saving")
    failed = s.invoke("write_export_file", {"path": target, "data": [1, 2, 3]})
    if "error" not in failed:
        raise AssertionError(f"a write into a folder succeeded: {failed}")
    with open(target, "rb") as f:
        expect(f.read(), bytes([255, 216, 255]), "the picture after the failed write")
    expect(sorted(os.listdir(docs)), ["page.JPEG", "page.JPEG.saving"], "files after the failed write")
