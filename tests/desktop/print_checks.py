"""File ▸ Print… in the desktop program against a CUPS scheduler of the test's own: the dialog
lists its queues and names the paper, and pages, copies and grey reach the job that cups-pdf
prints."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

from desktop_e2e import (PROGRAM, TOP, check, click_button, expect, ink_at_the_top_right, open_urdu_pages, press,
                         profile_env, wait_for_page, wait_until)
from webdriver import Session
from xkeys import XKeys

sys.path.insert(0, os.path.join(TOP, "tests", "spooler"))
from private_cups import PrivateCups  # noqa: E402


def type_into(s, selector, text):
    """Selects what the box holds and types `text` over it, as a user does."""
    reference = s.command("POST", "/element", {"using": "css selector", "value": selector})
    element = next(iter(reference.values()))
    s.command("POST", f"/element/{element}/click", {})
    press(s, "\ue009", "a")
    s.command("POST", f"/element/{element}/value", {"text": text})


def choose_option(s, selector, value):
    s.run("""const select = document.querySelector(arguments[0]);
             const set = Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, 'value').set;
             set.call(select, arguments[1]);
             select.dispatchEvent(new Event('change', {bubbles: true}));""", selector, value)


@check
def print_sends_pages_copies_and_grey_to_the_chosen_cups_queue(_shared, _shared_home):
    if os.geteuid() != 0:
        raise AssertionError("the printing check runs as root (as CI does): it starts a CUPS scheduler")
    folder = tempfile.mkdtemp(prefix="varqel-print-")
    os.chmod(folder, 0o755)  # the spooler's filters, running as lp, pass through it
    cups = PrivateCups(os.path.join(folder, "cups"))
    os.makedirs(cups.folder)
    s = None
    try:
        cups.start()
        home = os.path.join(folder, "home")
        os.makedirs(home)
        s = Session(PROGRAM, profile_env(home, CUPS_SERVER=cups.socket))
        wait_for_page(s)
        keys = XKeys()
        open_urdu_pages(s, keys, home, name="to-print")

        press(s, "\ue009", "p")
        if not wait_until(lambda: s.run("""return [...document.querySelectorAll('[data-testid=print-printer] option')]
                .map(o => o.textContent).join('|');""") == "Office|VarqelPDF (default)", 20):
            raise AssertionError("printers listed: " + s.run("return document.body.innerText.slice(-600);"))
        expect(s.run("return document.querySelector('[data-testid=print-paper]').textContent;"),
               "A4 portrait (210 × 297 mm)", "paper")
        type_into(s, "[data-testid=print-copies]", "2")
        choose_option(s, "[data-testid=print-pages]", "custom")
        type_into(s, "[data-testid=print-range]", "1-2")
        click_button(s, "Grayscale", "[data-testid=print-dialog]")
        click_button(s, "Print", "[data-testid=print-dialog]")

        sent = {}

        def status_says_sent():
            text = s.run("""const status = document.querySelector('[data-testid=print-status]');
                            return status ? status.textContent : null;""")
            sent["text"] = text
            return text is not None and text.startswith("Sent ✓ request id is VarqelPDF-")

        if not wait_until(status_says_sent, 90):
            raise AssertionError(f"status after Print: {sent.get('text')!r}\n" + cups.error_log())
        job = re.search(r"VarqelPDF-(\d+)", sent["text"]).group(1)

        # Looked at in the test's folder, so nothing made from it lands beside cups-pdf's files.
        pdf = shutil.copy(cups.wait_for_pdf(job), os.path.join(folder, "printed.pdf"))
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
        if not re.search(r"^Pages:\s+2$", info, re.M) or not re.search(r"^Page size:\s+59\d(\.\d+)? x 84\d", info, re.M):
            raise AssertionError(f"cups-pdf's PDF:\n{info}")
        if ink_at_the_top_right(pdf, 1) < 100:
            raise AssertionError("the printed first page has no glyphs where its first line stands")
        attributes = cups.job_attributes(job)
        for pattern in (r"copies \(integer\) = 2\b", r"page-ranges \(rangeOfInteger\) = 1-2\b", r"ColorModel \(\w+\) = Gray\b"):
            if not re.search(pattern, attributes):
                raise AssertionError(f"no {pattern} among the job's attributes:\n{attributes[-2000:]}")
        # The dialog closes once the job is sent.
        expect(wait_until(lambda: not s.run("return !!document.querySelector('[data-testid=print-dialog]');"), 5),
               True, "dialog closed")
    finally:
        if s:
            s.close()
        cups.stop()
        shutil.rmtree(folder, ignore_errors=True)
