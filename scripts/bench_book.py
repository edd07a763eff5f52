"""What the desktop benchmarks share: a 100-page Urdu book, the program's web process and its
memory, and running under Xvfb when there is no display."""
import os
import subprocess
import sys

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(TOP, "tests", "desktop"))


PAGES = 100
SENTENCES = ["اردو ایک ہند آریائی زبان ہے جو برصغیر میں بولی جاتی ہے۔",
             "اس کا رسم الخط نستعلیق ہے اور یہ دائیں سے بائیں لکھی جاتی ہے۔",
             "سال 2024 میں ہم نے یہ کتاب ۱۲۵۰ صفحات کے بعد مکمل کی۔",
             "شاعری، نثر اور صحافت میں اس زبان کا بڑا حصہ ہے۔"]


def page_text(number):
    """About one A4 page of prose at 28 px."""
    return " ".join(SENTENCES[(number + i) % len(SENTENCES)] for i in range(12))


def under_xvfb(script):
    """Runs the script again under Xvfb and a session bus when there is no display."""
    if os.environ.get("DISPLAY") or os.environ.get("VARQEL_BENCH_UNDER_XVFB"):
        return
    env = dict(os.environ, VARQEL_BENCH_UNDER_XVFB="1")
    sys.exit(subprocess.call(["xvfb-run", "-a", "-s", "-screen 0 1600x1000x24", "dbus-run-session", "--",
                              sys.executable, os.path.abspath(script), *sys.argv[1:]], env=env))


def web_process_pids(program_pids):
    """The program's descendants that run WebKit's web process."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                head, rest = stat.read().rsplit(")", 1)
            children.setdefault(int(rest.split()[1]), []).append((int(entry), head.split("(", 1)[1]))
        except OSError:
            continue
    found, stack = [], list(program_pids)
    while stack:
        for pid, name in children.get(stack.pop(), []):
            stack.append(pid)
            if name.startswith("WebKitWebProces"):
                found.append(pid)
    return found


def resident_mib(pids):
    total_kib = 0
    for pid in pids:
        with open(f"/proc/{pid}/status") as status:
            total_kib += next(int(line.split()[1]) for line in status if line.startswith("VmRSS:"))
    return total_kib / 1024


# Watches the page from the moment it is started: the longest stretch its thread was blocked (the
# gap between two zero-delay timer ticks) and when the document last changed on screen or in page
# flow's off-screen measuring copy. Page flow has settled once nothing has changed for `quiet` ms.
SETTLE_WATCH = """
    const [quiet] = arguments;
    const watch = window.__settleWatch = {begin: performance.now(), stall: 0, lastChange: performance.now(), settled: false};
    const observer = new MutationObserver(() => { watch.lastChange = performance.now(); });
    observer.observe(document.body, {childList: true, subtree: true, characterData: true});
    let last = performance.now();
    const tick = () => {
      const now = performance.now();
      watch.stall = Math.max(watch.stall, now - last);
      last = now;
      if (now - watch.lastChange > quiet) {
        watch.settled = true;
        observer.disconnect();
      } else {
        setTimeout(tick, 0);
      }
    };
    setTimeout(tick, 0);
    done(performance.timeOrigin + watch.begin);
"""


def start_settle_watch(session, quiet_ms=4000):
    """Starts watching; answers the wall-clock time (s) the watch began."""
    return session.run_async(SETTLE_WATCH, quiet_ms) / 1000


def settled(session, timeout=600):
    """Waits until page flow has settled: (wall-clock time of the last change in s, longest stall in ms)."""
    import time
    deadline = time.time() + timeout
    while time.time() < deadline:
        watch = session.run("const w = window.__settleWatch; return w.settled ? "
                            "[performance.timeOrigin + w.lastChange, w.stall] : null;")
        if watch:
            return watch[0] / 1000, watch[1]
        time.sleep(0.2)
    raise RuntimeError("page flow did not settle")
