"""Checks on the program as a process: the window icon the setup hook gives it, and the page
loaded again when its web process dies. Runs a program of its own; prints
"N passed, N failed"."""
import os
import shutil
import signal
import sys
import tempfile
import traceback

from desktop_e2e import BUILD, PROGRAM, expect, wait_for_page, wait_until
from webdriver import Session
from x_window_icon import window_icons


def children_named(pid, name):
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                head, tail = stat.read().rsplit(")", 1)
        except OSError:
            continue
        fields = tail.split()
        if int(fields[1]) == pid and fields[0] != "Z" and head.split("(", 1)[1].startswith(name):
            found.append(int(entry))
    return found


def the_window_has_the_128_pixel_pencil_icon(session, program):
    with open(os.path.join(BUILD, "src", "app", "window_icon.rgba"), "rb") as drawn:
        artwork = drawn.read()
    icons = window_icons(program)
    if (128, 128) not in icons:
        raise AssertionError(f"no 128 × 128 icon among {sorted(icons)}")
    expect(icons[(128, 128)] == artwork, True, "the icon's pixels are the drawn artwork")


def the_page_comes_back_when_its_process_dies(session, program):
    [page_process] = children_named(program, "WebKitWebProces")
    os.kill(page_process, signal.SIGKILL)
    if not wait_until(lambda: children_named(program, "WebKitWebProces") not in ([], [page_process]), 15):
        raise AssertionError("no new page process after the old one died")
    expect(session.program_pids(), [program], "program still running")


def main():
    home = tempfile.mkdtemp(prefix="varqel-desktop-e2e-")
    env = dict(os.environ, HOME=home, TMPDIR=home, VARQEL_TEST_AUTOMATION="1")
    passed = failed = 0
    session = None
    try:
        session = Session(PROGRAM, env)
        wait_for_page(session)
        program = session.program_pids()[0]
        for check in [the_window_has_the_128_pixel_pencil_icon, the_page_comes_back_when_its_process_dies]:
            try:
                check(session, program)
                print(f"ok   {check.__name__}")
                passed += 1
            except Exception:
                print(f"FAIL {check.__name__}\n" + traceback.format_exc())
                failed += 1
    except Exception:
        print("FAIL starting the program under WebKitWebDriver\n" + traceback.format_exc())
        failed = 2 - passed
    finally:
        if session:
            session.close()
        shutil.rmtree(home, ignore_errors=True)
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
