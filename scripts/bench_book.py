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


def status_mib(pids, field):
    total_kib = 0
    for pid in pids:
        with open(f"/proc/{pid}/status") as status:
            total_kib += next(int(line.split()[1]) for line in status if line.startswith(field + ":"))
    return total_kib / 1024


def resident_mib(pids):
    return status_mib(pids, "VmRSS")


def peak_mib(pids):
    """The most the processes have held resident since they started, or since `reset_peak`."""
    return status_mib(pids, "VmHWM")


def reset_peak(pids):
    """Starts the processes' peak afresh from what they hold now, so that the next `peak_mib` is
    the peak of what runs in between; False where the kernel does not allow it."""
    try:
        for pid in pids:
            with open(f"/proc/{pid}/clear_refs", "w") as refs:
                refs.write("5")
        return True
    except OSError:
        return False
