"""Tables and text effects in the desktop program's own web view: a table inserted from the menu,
typed into and undone, its actions on the caret's cell, and effects that survive saving,
reopening and Print Preview."""
import json
import os
import re
import time

from desktop_e2e import check, click_when_interactable, element, settled, expect, export_pdf, poppler, press, start_clean, urdu_frame, wait_until
from menu_checks import choose, element_id, open_fixture, open_path, put_caret, save_and_read, text_frame
from xkeys import XKeys

CTRL, SHIFT = "\ue009", "\ue008"
EDITOR = ".page .text-frame-edit[data-frame-id=frame-971]"
URDU = "یہ ایک اردو جملہ ہے"


def click(s, reference):
    s.command("POST", f"/element/{element_id(reference)}/click", {})


def dialog_button(s, testid, label):
    """The button of the open dialog with this text, once it shows."""
    script = """return [...document.querySelectorAll(`[data-testid="${arguments[0]}"] button`)]
        .find(b => b.textContent === arguments[1]) ?? null;"""
    if not wait_until(lambda: s.run(script, testid, label), 5):
        raise AssertionError(f"no button “{label}” in {testid}: {s.run('return document.body.innerText.slice(-400);')!r}")
    return s.run(script, testid, label)


def editor_html(s):
    return s.run("return document.querySelector(arguments[0]).innerHTML;", EDITOR)


def grid(s):
    return s.run("return [...document.querySelector(arguments[0]).querySelectorAll('tr')].map(tr => tr.children.length);",
                 EDITOR)


def first_cell(s):
    return s.run("return document.querySelector(arguments[0] + ' td').textContent;", EDITOR)


@check
def a_table_from_the_menu_takes_typing_in_its_cells_and_goes_in_one_undo_step(s, home):
    path = open_fixture(s, home, "table", [text_frame("frame-971", 40, f"<div>{URDU}</div>", height=600)])
    put_caret(s, "frame-971", [0, 0], len(URDU))
    choose(s, "Insert", "Table…")
    click(s, dialog_button(s, "table-dialog", "Insert"))
    if not wait_until(lambda: grid(s) == [3, 3, 3], 5):
        raise AssertionError(f"no 3 × 3 table after Insert: {editor_html(s)!r}")
    lefts = s.run("return [...document.querySelectorAll(arguments[0] + ' tr:first-child > td')]"
                  ".map(td => td.getBoundingClientRect().left);", EDITOR)
    if not lefts[0] > lefts[1] > lefts[2]:
        raise AssertionError(f"the first column is not on the right in an Urdu paragraph: lefts {lefts}")

    s.command("POST", f"/element/{element(s, EDITOR + ' td')}/click", {})
    s.command("POST", f"/element/{element(s, EDITOR)}/value", {"text": "kitab"})
    expect(first_cell(s), "کیتاب", "typed cell")
    saved = save_and_read(s, path)["frame-971"]["html"]
    table = '<table data-varqel-table="true" style="width:100%;border-collapse:collapse;table-layout:fixed">'
    cell = '<td style="border:1px solid #a89c8f;padding:8px;vertical-align:top"><div>کیتاب</div></td>'
    for part in [table, cell, "</table><div><br></div>"]:
        if part not in saved:
            raise AssertionError(f"the saved markup lacks {part!r}: {saved!r}")
    expect(saved.count("<td"), 9, "saved cells")

    # The caret is still in the first cell: Insert ▸ Table offers the table's actions.
    choose(s, "Insert", "Table…")
    expect(s.run("return document.querySelector('[data-testid=table-dialog] h2').textContent;"), "Table", "dialog title")
    click(s, dialog_button(s, "table-dialog", "Add column"))
    if not wait_until(lambda: grid(s) == [4, 4, 4], 5):
        raise AssertionError(f"Add column gave rows of {grid(s)}")

    # One Ctrl+Z takes back the column, one the typed word, one the whole table.
    steps = [(lambda: grid(s) == [3, 3, 3], "the added column"), (lambda: first_cell(s) == "" and grid(s) == [3, 3, 3], "the typed word"),
             (lambda: editor_html(s) == f"<div>{URDU}</div>", "the table")]
    for undone, what in steps:
        press(s, CTRL, "z")
        if not wait_until(undone, 3):
            raise AssertionError(f"one Ctrl+Z did not take back {what}: {editor_html(s)!r}")
    start_clean(s)


def caret_cell(s):
    """The text of the table cell that holds the caret, or None outside a cell."""
    return s.run("""const node = document.getSelection().anchorNode;
        const element = node?.nodeType === 1 ? node : node?.parentElement;
        return element?.closest(arguments[0] + ' td')?.textContent ?? null;""", EDITOR)


def table_action(s, label):
    """Insert ▸ Table… with the caret in a table: the table actions, and one of them chosen."""
    choose(s, "Insert", "Table…")
    expect(s.run("return document.querySelector('[data-testid=table-dialog] h2').textContent;"), "Table",
           f"the dialog's title before {label}")
    click(s, dialog_button(s, "table-dialog", label))


@check
def after_delete_row_or_column_the_caret_stays_in_the_nearest_cell(s, home):
    cells = [["ا", "ب", "پ"], ["ت", "ٹ", "ث"], ["ج", "چ", "ح"]]
    td = '<td style="border:1px solid #a89c8f;padding:8px;vertical-align:top"><div>{}</div></td>'
    rows = "".join("<tr>" + "".join(td.format(text) for text in row) + "</tr>" for row in cells)
    table = (f'<table data-varqel-table="true" style="width:100%;border-collapse:collapse;table-layout:fixed">'
             f"<tbody>{rows}</tbody></table><div><br></div>")
    open_fixture(s, home, "table-caret", [text_frame("frame-971", 40, table, height=600)])
    # The middle cell, then each deletion: [action, the rows' lengths after it, the caret's cell after it]
    put_caret(s, "frame-971", [0, 0, 1, 1, 0, 0], 0)
    for action, shape, caret in (("Delete row", [3, 3], "چ"), ("Delete column", [2, 2], "ح")):
        table_action(s, action)
        if not wait_until(lambda: grid(s) == shape, 5):
            raise AssertionError(f"{action} gave rows of {grid(s)}")
        if not wait_until(lambda: caret_cell(s) == caret, 5):
            raise AssertionError(f"after {action} the caret is in {caret_cell(s)!r}, not in the cell {caret!r}")
    # The caret still in the table: Insert ▸ Table… offers its actions again, and the table goes.
    table_action(s, "Delete table")
    if not wait_until(lambda: not s.run("return !!document.querySelector(arguments[0] + ' table');", EDITOR), 5):
        raise AssertionError(f"Delete table left {editor_html(s)!r}")
    start_clean(s)


EFFECT_SPANS = """return [...document.querySelectorAll(arguments[0] + ' [data-varqel-fx]')].map(span => {
    const style = getComputedStyle(span);
    return [span.textContent, span.getAttribute('data-varqel-fx'), parseFloat(style.webkitTextStrokeWidth) > 0,
            style.textShadow !== 'none'];
});"""


@check
def text_effects_survive_saving_and_reopening_and_show_in_print_preview(s, home):
    frames = [text_frame("frame-971", 40, "ایک<div>دو</div>", height=300, fontSize=40)]
    path = open_fixture(s, home, "effects", frames)
    put_caret(s, "frame-971", [1, 0], 1)
    choose(s, "Format", "Text Effects…")
    click(s, s.run("""return [...document.querySelectorAll('[data-testid=text-effects-dialog] button')]
        .find(b => b.textContent.endsWith('Neon'));"""))
    click(s, dialog_button(s, "text-effects-dialog", "OK"))
    neon = {"outline": {"width": 0.03, "color": "#00b7c3"}, "glow": {"size": 0.16, "color": "#00b7c3"}}
    drawn = [["ایک", json.dumps(neon, separators=(",", ":")), True, True], ["دو", json.dumps(neon, separators=(",", ":")), True, True]]
    if not wait_until(lambda: s.run(EFFECT_SPANS, EDITOR) == drawn, 5):
        raise AssertionError(f"after OK the effect spans are {s.run(EFFECT_SPANS, EDITOR)}: {editor_html(s)!r}")
    saved = save_and_read(s, path)["frame-971"]

    frames[0]["html"] = saved["html"]
    open_fixture(s, home, "effects", frames)
    if not wait_until(lambda: s.run(EFFECT_SPANS, EDITOR) == drawn, 5):
        raise AssertionError(f"after reopening the effect spans are {s.run(EFFECT_SPANS, EDITOR)}")
    press(s, CTRL, SHIFT, "p")
    preview = EDITOR.replace(".text-frame-edit", ".text-frame-edit:not([contenteditable=true])")
    try:
        if not wait_until(lambda: s.run(EFFECT_SPANS, preview) == drawn, 5):
            raise AssertionError(f"in Print Preview the effect spans are {s.run(EFFECT_SPANS, preview)}")
    finally:
        press(s, CTRL, SHIFT, "p")
        time.sleep(0.3)

    # Remove Effects on the middle of the first word: its ends keep the effect.
    if not wait_until(lambda: s.run("return !!document.querySelector(arguments[0]);", EDITOR + "[contenteditable=true]"), 5):
        raise AssertionError("the editor did not come back after Print Preview")
    put_caret(s, "frame-971", [0, 0, 0], 1)
    s.run("""const text = document.querySelector(arguments[0]).firstChild.firstChild.firstChild;
        const range = document.createRange(); range.setStart(text, 1); range.setEnd(text, 2);
        getSelection().removeAllRanges(); getSelection().addRange(range);""", EDITOR)
    time.sleep(0.2)
    choose(s, "Format", "Text Effects…")
    click(s, dialog_button(s, "text-effects-dialog", "Remove Effects"))
    runs = [["ا", drawn[0][1]], ["ی", None], ["ک", drawn[0][1]]]
    first_runs = """return [...document.querySelector(arguments[0]).firstChild.childNodes]
        .map(node => [node.textContent, node.getAttribute?.('data-varqel-fx') ?? null]);"""
    if not wait_until(lambda: s.run(first_runs, EDITOR) == runs, 5):
        raise AssertionError(f"after Remove Effects on one letter the first line is {s.run(first_runs, EDITOR)}")
    start_clean(s)


# The table rows of each page's main frame: [text, bottom below the frame].
ROWS_ON_PAGES = """return [...document.querySelectorAll('.page .text-frame--page')].map(frame => {
    const bottom = frame.getBoundingClientRect().bottom;
    return [...frame.querySelectorAll('tr')].map(tr => [tr.textContent, tr.getBoundingClientRect().bottom - bottom]);
});"""


def table_sentence(row, column):
    return f"یہ جدول کی قطار {row:02d} کے خانے {column} کا ایک پورا جملہ ہے"


@check
def a_table_taller_than_the_page_goes_on_between_its_rows_in_the_pages_the_pdf_undo_and_a_saved_file(s, home):
    rows = [[table_sentence(row, column) for column in (1, 2)] for row in range(20)]
    cell = '<td style="border:1px solid #a89c8f;padding:8px;vertical-align:top"><div>{}</div></td>'
    table = ('<table data-varqel-table="true" style="width:100%;border-collapse:collapse;table-layout:fixed"><tbody>'
             + "".join("<tr>" + "".join(cell.format(text) for text in row) + "</tr>" for row in rows) + "</tbody></table>")
    name = "long-table"
    path = open_fixture(s, home, name, [urdu_frame("frame-971", "", html=f"<div>{URDU}</div>{table}<div>{URDU}</div>",
                                                   fontSize=20)])
    expected = ["".join(row) for row in rows]

    def rows_in_order(when):
        pages = settled(s, ROWS_ON_PAGES, 40)
        read = [text for page in pages for text, _ in page]
        expect(read, expected, f"{when}: table rows read in page order")
        for number, page in enumerate(pages, 1):
            below = [(text[16:18], round(depth)) for text, depth in page if depth > 0.5]
            if below:
                raise AssertionError(f"{when}: rows (number, px) below page {number}'s frame: {below}")
        if len(pages) < 2:
            raise AssertionError(f"{when}: the table of {len(read)} rows sits on {len(pages)} page")
        return len(pages)

    count = rows_in_order("after opening")
    # Each page of the PDF holds the rows its page shows, and no other.
    pdf = export_pdf(s, XKeys(), os.path.join(home, "docs", name + "-out"))
    expect(int(re.search(r"Pages:\s+(\d+)", poppler("pdfinfo", pdf)).group(1)), count, "PDF pages")
    for number, page in enumerate(s.run(ROWS_ON_PAGES), 1):
        text = poppler("pdftotext", "-raw", "-f", str(number), "-l", str(number), pdf, "-")
        printed = sorted({int(n) for n in re.findall(r"(?<![0-9])([01][0-9])(?![0-9])", text)})
        expect(printed, [int(row[16:18]) for row, _ in page], f"row numbers on the PDF's page {number}")

    # A word typed in the first row's cell, then taken back: the rows keep their order.
    put_caret(s, "frame-971", [1, 0, 0, 0, 0, 0], 0)
    s.command("POST", "/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": [
        {"type": kind, "value": key} for key in "kitab " for kind in ("keyDown", "keyUp")]}]})
    if not wait_until(lambda: s.run(ROWS_ON_PAGES)[0][0][0] != expected[0], 5):
        raise AssertionError("typing in the first cell changed nothing")
    press(s, CTRL, "z")
    rows_in_order("after undo")

    save_and_read(s, path)
    with open(path, encoding="utf-8") as f:
        expect(len(json.load(f)["pages"]), count, "pages in the saved file")
    open_path(s, path)
    rows_in_order("after reopening")
    start_clean(s)


# Every cell of the main frames: [page, row label, column, text].
CELLS_ON_PAGES = """return [...document.querySelectorAll('.page .text-frame--page')].flatMap((frame, page) =>
    [...frame.querySelectorAll('tr')].flatMap(tr => [...tr.children].map((td, column) =>
        [page, tr.children[1].textContent, column, td.textContent])));"""

# The caret's cell: [page, row label, column], or None outside a cell.
CARET_CELL = """const node = document.getSelection().focusNode;
    const td = (node?.nodeType === 1 ? node : node?.parentElement)?.closest('.page td');
    if (!td) return null;
    const frames = [...document.querySelectorAll('.page .text-frame--page')];
    return [frames.indexOf(td.closest('.text-frame--page')), td.parentElement.children[1].textContent,
            [...td.parentElement.children].indexOf(td)];"""


@check
def a_caret_in_an_empty_cell_of_a_row_the_flow_pulls_back_keeps_its_cell(s, home):
    # Rows of one line, and one row whose first cell holds many empty lines: too tall for the room
    # left on the first page, it is the first row the table carries to the next page. The first
    # cell is empty, so the caret in it sits at the same character of the table as the end of the
    # rows that stay; deleting empty lines with the caret there lets the row back on the first page.
    tall = 10
    cell = '<td style="border:1px solid #a89c8f;padding:8px;vertical-align:top">{}</td>'
    label = "قطار {:02d}".format
    rows = "".join("<tr>" + cell.format("<div><br></div>" * (16 if row == tall else 1)) + cell.format(f"<div>{label(row)}</div>")
                   + "</tr>" for row in range(24))
    table = f'<table data-varqel-table="true" style="width:100%;border-collapse:collapse;table-layout:fixed"><tbody>{rows}</tbody></table>'
    open_fixture(s, home, "table-flow-caret", [urdu_frame("frame-971", "", html=f"<div>{URDU}</div>{table}<div>{URDU}</div>",
                                                          fontSize=20)])
    pages = settled(s, ROWS_ON_PAGES, 40)
    expect(pages[1][0][0], label(tall), "the first row on the second page")
    second = s.run("return document.querySelectorAll('.page .text-frame--page .text-frame-edit')[1].dataset.frameId;")
    line = f".page .text-frame-edit[data-frame-id={second}] tr:first-child > td:first-child > div:last-child"
    s.run("document.querySelector(arguments[0]).scrollIntoView({block: 'center'});", line)
    click_when_interactable(s, line, "the tall cell's last empty line", 10)
    expect(s.run(CARET_CELL), [1, label(tall), 0], "the caret's cell after the click")

    # Each line deleted lets the rows after the table's cut on the next page move up; the flow
    # passes that move rows must leave the caret where it is, in the cell on whichever page.
    for _ in range(16):
        press(s, "\ue003")  # Backspace: one empty line fewer
        pages = settled(s, ROWS_ON_PAGES, 40)
        back = label(tall) in [text for text, _ in pages[0]]
        where = [0 if back else 1, label(tall), 0]
        if not wait_until(lambda: s.run(CARET_CELL) == where, 5):
            raise AssertionError(f"after a line was deleted and the flow moved rows the caret is in the cell "
                                 f"{s.run(CARET_CELL)}, not in {where}")
        if back:
            break
    else:
        raise AssertionError(f"the row never came back to the first page: {pages}")

    before = s.run(CELLS_ON_PAGES)
    s.command("POST", "/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": [
        {"type": "keyDown", "value": "k"}, {"type": "keyUp", "value": "k"}]}]})
    changed = lambda: [c[:3] for c, was in zip(s.run(CELLS_ON_PAGES), before) if c != was]
    if not wait_until(lambda: changed() != [], 5):
        raise AssertionError("typing changed no cell")
    expect(changed(), [[0, label(tall), 0]], "the cells typing changed")
    start_clean(s)
