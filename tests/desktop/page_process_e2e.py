"""The program outlives its page's process: when the web process dies, the page is loaded
again in a new one. Runs a program of its own; prints "N passed, N failed"."""
import os
import shutil
import signal
import sys
import tempfile
import traceback

from desktop_e2e import PROGRAM, expect, wait_for_page, wait_until
from webdriver import Session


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


def the_page_comes_back_when_its_process_dies(env):
    session = Session(PROGRAM, env)
    try:
        wait_for_page(session)
        program = session.program_pids()[0]
        [page_process] = children_named(program, "WebKitWebProces")
        os.kill(page_process, signal.SIGKILL)
        if not wait_until(lambda: children_named(program, "WebKitWebProces") not in ([], [page_process]), 15):
            raise AssertionError("no new page process after the old one died")
        expect(session.program_pids(), [program], "program still running")
    finally:
        session.close()


def main():
    home = tempfile.mkdtemp(prefix="varqel-desktop-e2e-")
    env = dict(os.environ, HOME=home, TMPDIR=home, VARQEL_TEST_AUTOMATION="1")
    passed = failed = 0
    try:
        the_page_comes_back_when_its_process_dies(env)
        print("ok   the_page_comes_back_when_its_process_dies")
        passed += 1
    except Exception:
        print("FAIL the_page_comes_back_when_its_process_dies\n" + traceback.format_exc())
        failed += 1
    shutil.rmtree(home, ignore_errors=True)
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
