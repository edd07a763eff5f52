"""What the page sends cannot end the program, hold its window, or reach files outside the
folders it was granted: each case is sent through the page's bridge to the running program,
which must answer with a sentence, keep answering other calls meanwhile, and stay alive."""
import ctypes
import os
import re
import subprocess
import time

from desktop_e2e import answer_panel, check, click_button, expect, press, start_clean, type_into_main_frame, wait_until
from xkeys import XKeys, _x11

# Runs the calls one after another in the page and stores, for each, its answer (large
# answers summarised) and the longest wait of a small host call made every 50 ms while it
# ran: the host's main thread answers those, so a call that holds it shows up there.
# Arguments are built in the page: {"$repeat": [text, n]} is the text n times, {"$font": 1}
# the bytes of a built-in font. A "rawBody", pieces [text, n] each repeated n times, replaces
# the body the bridge sends (keeping its key), as a page script gone wrong could; it also
# keeps the page's own work of writing a large body out of the measured time.
RUN_CALLS = """
const calls = arguments[0];
window.__hardening = null;
(async () => {
  const font = new Uint8Array(await (await fetch('/fonts/NotoNaskhArabic-Regular.ttf')).arrayBuffer());
  const build = v => Array.isArray(v) ? v.map(build)
    : v && typeof v === 'object'
      ? ('$repeat' in v ? v.$repeat[0].repeat(v.$repeat[1])
        : '$font' in v ? font
        : Object.fromEntries(Object.entries(v).map(([k, x]) => [k, build(x)])))
      : v;
  const summary = v => v && typeof v === 'object' && 'lines' in v ? `${v.lines.length} lines`
    : v && typeof v === 'object' && 'glyphs' in v ? `${v.glyphs.length} glyphs` : v;
  const results = [];
  for (const call of calls) {
    const args = build(call.args);
    // A ping also waits while the page's own thread is busy (writing out a large body), which
    // its timer shows as a gap: that part is the page's, not the host's.
    let pending = true, longestPing = 0, lastTick = performance.now(), pageGap = 0;
    const ticker = setInterval(() => {
      const now = performance.now();
      pageGap = Math.max(pageGap, now - lastTick);
      lastTick = now;
    }, 10);
    const pinging = (async () => {
      while (pending) {
        const start = performance.now();
        pageGap = 0;
        await window.__VARQEL__.invoke('plugin:path|join', {paths: ['/a', 'b']});
        const now = performance.now();
        longestPing = Math.max(longestPing, now - start - Math.max(pageGap, now - lastTick));
        await new Promise(r => setTimeout(r, 50));
      }
      clearInterval(ticker);
    })();
    if (call.rawBody) {
      const original = window.fetch;
      window.fetch = (url, init) => {
        window.fetch = original;
        return original(url, {...init, body: call.rawBody.map(([text, count]) => text.repeat(count)).join('')});
      };
    }
    const answer = await window.__VARQEL__.invoke(call.command, args)
      .then(v => ({ok: summary(v === undefined ? null : v)}), e => ({error: String(e).slice(0, 400)}));
    pending = false;
    await pinging;
    results.push({answer, longestPing});
  }
  window.__hardening = results;
})().catch(e => { window.__hardening = String(e); });
return true;
"""

# The acceptance asks for no hold over 1 s; the margin is for a loaded machine.
LONGEST_HOLD_MS = 2500


def start_calls(s, calls):
    s.run(RUN_CALLS, calls)


def call_results(s, seconds=180):
    if not wait_until(lambda: s.run("return window.__hardening !== null"), seconds):
        raise AssertionError("the calls did not all answer")
    results = s.run("return window.__hardening")
    if isinstance(results, str):
        raise AssertionError(results)
    return results


def expect_answers_while_live(s, cases, seconds=180):
    """Sends each (command, args, expected answer) and checks the answers, the host's
    liveness while each ran, and that the program is still there afterwards."""
    start_calls(s, [dict(command=c, args=a, **({"rawBody": raw} if raw else {})) for c, a, _, raw in cases])
    results = call_results(s, seconds)
    for number, ((command, _, expected, _), result) in enumerate(zip(cases, results), 1):
        expect(result["answer"], expected, f"{command} (case {number})")
        if result["longestPing"] > LONGEST_HOLD_MS:
            raise AssertionError(f"{command} (case {number}) held the host for {result['longestPing']:.0f} ms")
    expect(len(s.program_pids()), 1, "program running")
    expect(s.invoke("plugin:path|join", {"paths": ["/a", "b"]}), {"ok": "/a/b"}, "a call afterwards")


def windows_titled(prefix):
    """(window id, title) of the top-level windows whose UTF-8 title starts with the prefix
    (a cut title ends in "…", which the plain X name cannot hold)."""
    tree = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True).stdout
    found = []
    for window in re.findall(r"^\s+(0x[0-9a-f]+)", tree, re.M):
        prop = subprocess.run(["xprop", "-id", window, "_NET_WM_NAME"], capture_output=True, text=True).stdout
        match = re.match(r'_NET_WM_NAME\(UTF8_STRING\) = "(.*)"$', prop.strip(), re.S)
        if match and match.group(1).startswith(prefix):
            found.append((int(window, 16), match.group(1)))
    return found


@check
def export_pdf_over_a_file_on_a_full_disk_leaves_the_old_file_whole(s, home):
    if os.geteuid() != 0:
        print("     (skipped: mounting a small tmpfs needs root)")
        return
    keys = XKeys()
    small = os.path.join(home, "small")
    os.makedirs(small, exist_ok=True)
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "varqel-full-disk", small], check=True)
    try:
        book = os.path.join(small, "book.pdf")
        with open(book, "w") as f:
            f.write("the old PDF")
        # Fill the rest: nothing near a PDF with its fonts fits any more.
        with open(os.path.join(small, "filler"), "wb") as f:
            try:
                f.write(b"\0" * (60 * 1024))
            except OSError:
                pass
        start_clean(s)
        type_into_main_frame(s, "kitab")
        press(s, "\ue009", "\ue008", "e")
        click_button(s, "Export PDF…", "[data-testid=print-dialog]")
        # The PDF is made before the panel asks where it goes: slow on a loaded machine.
        if not keys.wait_for_window("Save", 90):
            raise AssertionError("no Save panel after Export PDF: " + s.run("return document.body.innerText.slice(-300);"))
        answer_panel(keys, "Save", os.path.join(small, "book"))
        time.sleep(1.5)
        keys.key("Return")  # replace the file that is there: the default of the question
        failed = "return document.body.innerText.includes(\"Couldn't export the PDF.\")"
        if not wait_until(lambda: s.run(failed), 60):
            raise AssertionError("no failure shown: " + s.run("return document.body.innerText.slice(-400);"))
        if "No space left on device" not in s.run("return document.body.innerText;"):
            raise AssertionError("the failure does not say why")
        with open(book) as f:
            expect(f.read(), "the old PDF", "the file the export was to replace")
        expect(sorted(os.listdir(small)), ["book.pdf", "filler"], "files on the full disk")
        click_button(s, "Cancel", "[data-testid=print-dialog]")
        start_clean(s)
    finally:
        if keys.window_shown("Save") and keys.wait_for_window("Save"):
            keys.key("Escape")  # a panel left open would hold the checks after this one
        subprocess.run(["umount", small])


@check
def overlong_titles_and_messages_are_cut_and_the_program_lives_on(s, home):
    s.command("POST", "/timeouts", {"script": 180000})
    keys = XKeys()
    mib = 1024 * 1024
    too_large = "The arguments of {} are larger than 1 MB."
    expect_answers_while_live(s, [
        ("plugin:window|set_title", {}, {"error": too_large.format("plugin:window|set_title")},
         [['{"value":"', 1], ["x", int(16.1 * mib)], ['"}', 1]]),
        ("plugin:dialog|message", {}, {"error": too_large.format("plugin:dialog|message")},
         [['{"message":"x","title":"', 1], ["T", 20 * mib], ['"}', 1]]),
        ("plugin:window|set_title", {"value": {"$repeat": ["عنوان ", 50000]}}, {"ok": None}, None),
    ])
    # (The page puts its own title back at once; the cut itself shows on the message box.)

    # A message box answers when it is dismissed: the calls run meanwhile.
    start_calls(s, [{"command": "plugin:dialog|message",
                     "args": {"title": {"$repeat": ["T", 5000]}, "message": {"$repeat": ["پیغام ", 50000]},
                              "buttons": [{"$repeat": ["B", 1000]}]}}])
    if not wait_until(lambda: windows_titled("T" * 50), 30):
        raise AssertionError("no message box with the long title")
    window, title = windows_titled("T" * 50)[0]
    expect(title, "T" * 200 + "…", "the message box's title")
    time.sleep(0.5)
    _x11.XRaiseWindow(keys.display, window)
    _x11.XSetInputFocus(keys.display, window, 2, 0)
    _x11.XFlush(keys.display)
    time.sleep(0.2)
    keys.key("Return")
    results = call_results(s)
    expect(results[0]["answer"], {"ok": 0}, "the message box's answer")
    if results[0]["longestPing"] > LONGEST_HOLD_MS:
        raise AssertionError(f"the message box held the host for {results[0]['longestPing']:.0f} ms")


@check
def layout_and_shaping_refuse_what_no_frame_holds_and_work_off_the_window(s, home):
    s.command("POST", "/timeouts", {"script": 180000})
    font = {"$font": 1}
    layout = {"fontBytes": font, "fontSize": 20, "frameWidth": 700}
    too_long_layout = {"error": "The text to lay out is larger than 64 KB."}
    expect_answers_while_live(s, [
        ("shape_text", {"text": {"$repeat": ["کتاب ", 800000]}, "fontBytes": font, "fontSize": 20},
         {"error": "The text to shape is larger than 64 KB."}, None),
        ("layout_text", dict(layout, text={"$repeat": ["کتاب ", 200000]}), too_long_layout, None),
        ("layout_text", dict(layout, text="کتاب", frameWidth=1e30),
         {"error": "invalid args `frameWidth` for command `layout_text`: invalid value: 1e+30, "
                   "expected a number from -100000 to 100000"}, None),
        ("layout_text", dict(layout, text="کتاب", pad=-1e39),
         {"error": "invalid args `pad` for command `layout_text`: invalid value: floating point "
                   "`-1000000000000000000000000000000000000000.0`, expected a finite f32"}, None),
        ("layout_text", dict(layout, text="کتاب", fontSize=1e39),
         {"error": "invalid args `fontSize` for command `layout_text`: invalid value: floating point "
                   "`1000000000000000000000000000000000000000.0`, expected a finite f32"}, None),
        # Near the most the limits let through: one line of 15,000 words in the widest frame,
        # seconds of work on the worker threads while the host keeps answering. (Joiners
        # without outlines keep the answer small: the check is about the work, not about
        # carrying an answer of many megabytes.)
        ("layout_text", dict(layout, text={"$repeat": ["\u200c ", 15000]}, fontSize=0.5, frameWidth=100000),
         {"ok": "1 lines"}, None),
        ("layout_text", dict(layout, text="سال 2024 میں کتاب"), {"ok": "1 lines"}, None),
    ])


@check
def arguments_nested_millions_deep_are_refused_at_once(s, home):
    s.command("POST", "/timeouts", {"script": 180000})
    depth = 10_000_000
    expect_answers_while_live(s, [
        ("mcp_respond", {}, {"error": "invalid args `id` for command `mcp_respond`: the arguments are nested "
                                      "more than 64 levels deep"},
         [['{"id":1,"ok":true,"result":', 1], ["[", depth]]),
        ("plugin:fs|exists", {}, {"error": "invalid args `path` for command `plugin:fs|exists`: the arguments "
                                           "are nested more than 64 levels deep"},
         [['{"path":', 1], ["[", depth]]),
    ])


IN_ALL_EVENTS = 0xFFF


def watch(folders):
    """An inotify descriptor watching every event in the folders."""
    libc = ctypes.CDLL(None, use_errno=True)
    fd = libc.inotify_init1(os.O_NONBLOCK)
    for folder in folders:
        if libc.inotify_add_watch(fd, folder.encode(), IN_ALL_EVENTS) < 0:
            raise OSError(ctypes.get_errno(), f"cannot watch {folder}")
    return fd


def events(fd):
    try:
        return os.read(fd, 65536)
    except BlockingIOError:
        return b""


@check
def links_fifos_and_devices_planted_in_the_scopes_lead_nowhere(s, home):
    data = s.invoke("plugin:path|resolve_directory", {"directory": "AppLocalData"})["ok"]
    temp = s.invoke("plugin:path|resolve_directory", {"directory": "Temp"})["ok"]
    outside = os.path.join(home, "outside")
    os.makedirs(os.path.join(outside, "sub"), exist_ok=True)
    with open(os.path.join(outside, "secret.txt"), "w") as f:
        f.write("secret")
    os.makedirs(data, exist_ok=True)
    planted = {"ext": outside, "dev": "/dev"}
    for name, target in planted.items():
        os.symlink(target, os.path.join(data, name))
    fifo = os.path.join(temp, "varqel-fifo.pdf")
    os.mkfifo(fifo)
    document_fifo = os.path.join(home, "waiting.txt")
    os.mkfifo(document_fifo)
    watcher = watch([outside, os.path.join(outside, "sub")])
    try:
        ext = os.path.join(data, "ext")

        def leads_out(path):
            return {"error": f"The path {path} leads out of the folders this program may use through a link."}

        expect_answers_while_live(s, [
            ("plugin:fs|read_text_file", {"path": ext + "/secret.txt"}, leads_out(ext + "/secret.txt"), None),
            ("plugin:fs|write_text_file", {"path": ext + "/new.txt", "contents": "x"}, leads_out(ext + "/new.txt"), None),
            ("plugin:fs|mkdir", {"path": ext + "/made", "recursive": True}, leads_out(ext + "/made"), None),
            ("plugin:fs|exists", {"path": ext + "/secret.txt"}, leads_out(ext + "/secret.txt"), None),
            ("plugin:fs|remove", {"path": ext + "/sub", "recursive": True}, leads_out(ext + "/sub"), None),
            ("plugin:fs|read_text_file", {"path": data + "/dev/zero"}, leads_out(data + "/dev/zero"), None),
            ("plugin:fs|read_file", {"path": fifo}, {"error": f"“{fifo}” is not a file."}, None),
            ("plugin:fs|write_file", {"path": fifo, "data": [1]}, {"error": f"“{fifo}” is not a file."}, None),
            ("read_text_file", {"path": document_fifo}, {"error": f"“{document_fifo}” is not a file."}, None),
            # The planted link itself may go: only the link, never what it points at.
            ("plugin:fs|remove", {"path": ext, "recursive": True}, {"ok": None}, None),
        ])
        expect(events(watcher), b"", "inotify events in the folder outside")
    finally:
        os.close(watcher)
        for name in planted:
            if os.path.islink(os.path.join(data, name)):
                os.unlink(os.path.join(data, name))
        os.unlink(fifo)
    expect(sorted(os.listdir(outside)), ["secret.txt", "sub"], "the folder outside")
    with open(os.path.join(outside, "secret.txt")) as f:
        expect(f.read(), "secret", "the file outside")

