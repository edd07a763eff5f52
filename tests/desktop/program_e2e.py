"""Checks on the program as a process: the window icon the setup hook gives it, how its page
process paints, and the page loaded again, with the unsaved work offered back, when its web
process dies. Runs a program of its own; prints "N passed, N failed"."""
import os
import shutil
import signal
import sys
import tempfile
import time
import traceback

from desktop_e2e import BUILD, PROGRAM, expect, type_into_main_frame, wait_for_page, wait_until
from webdriver import Session
from xkeys import XKeys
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


def threads_of(pid):
    names = []
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/comm") as comm:
            names.append(comm.read().strip())
    return names


def environment_of(pid):
    with open(f"/proc/{pid}/environ", "rb") as environ:
        return dict(entry.decode().split("=", 1) for entry in environ.read().split(b"\0") if b"=" in entry)


def a_page_process_without_a_gpu_paints_on_the_cpu(session, program):
    # GL on a machine without a render node is Mesa's software rasterizer, in which WebKit's GPU
    # painting threads have crashed the page process (general protection faults in swrast_dri.so)
    # and compositing keeps a core busy while the caret blinks: neither process runs GL there.
    gpu = os.path.isdir("/dev/dri") and any(name.startswith("renderD") for name in os.listdir("/dev/dri"))
    [page_process] = children_named(program, "WebKitWebProces")
    settings = ("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "WEBKIT_DISABLE_DMABUF_RENDERER")
    chosen = tuple(environment_of(page_process).get(name) for name in settings)
    if gpu:
        expect(chosen, tuple(os.environ.get(name) for name in settings), "painting settings with a GPU")
        return
    expect(chosen, ("1", "1"), "painting settings without a GPU")
    session.run("document.querySelector('.text-frame-edit').focus()")
    time.sleep(1)  # the caret blinks
    software_gl = {pid: sorted({name for name in threads_of(pid) if name.startswith("llvmpipe")})
                   for pid in (program, page_process)}
    expect(software_gl, {program: [], page_process: []}, "software GL threads without a GPU")


def the_page_comes_back_with_the_unsaved_work_when_its_process_dies(session, program):
    data = session.invoke("plugin:path|resolve_directory", {"directory": "AppLocalData"})["ok"]
    type_into_main_frame(session, "abc")
    if not wait_until(lambda: os.path.exists(os.path.join(data, "local-recovery.varqel.json")), 40):
        raise AssertionError("no recovery snapshot 40 s after typing")
    [page_process] = children_named(program, "WebKitWebProces")
    os.kill(page_process, signal.SIGKILL)
    if not wait_until(lambda: children_named(program, "WebKitWebProces") not in ([], [page_process]), 15):
        raise AssertionError("no new page process after the old one died")
    expect(session.program_pids(), [program], "program still running")
    # The reloaded page offers the snapshot (Restore is the default button) and shows it as unsaved.
    keys = XKeys()
    if not keys.wait_for_window("Recover document", 30):
        raise AssertionError(f"the reloaded page did not offer the unsaved work: windows {keys.shown_titles()}")
    keys.key("Return")
    if not wait_until(lambda: "*Untitled - Varqel Multiplatform" in keys.shown_titles(), 20):
        raise AssertionError(f"the restored work is not shown as unsaved: windows {keys.shown_titles()}")


def main():
    home = tempfile.mkdtemp(prefix="varqel-desktop-e2e-")
    env = dict(os.environ, HOME=home, TMPDIR=home, VARQEL_TEST_AUTOMATION="1")
    passed = failed = 0
    session = None
    try:
        session = Session(PROGRAM, env)
        wait_for_page(session)
        program = session.program_pids()[0]
        for check in [the_window_has_the_128_pixel_pencil_icon, a_page_process_without_a_gpu_paints_on_the_cpu,
                      the_page_comes_back_with_the_unsaved_work_when_its_process_dies]:
            try:
                check(session, program)
                print(f"ok   {check.__name__}")
                passed += 1
            except Exception:
                print(f"FAIL {check.__name__}\n" + traceback.format_exc())
                failed += 1
    except Exception:
        print("FAIL starting the program under WebKitWebDriver\n" + traceback.format_exc())
        failed = 3 - passed
    finally:
        if session:
            session.close()
        shutil.rmtree(home, ignore_errors=True)
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
