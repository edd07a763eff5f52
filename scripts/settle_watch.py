"""How the desktop benchmarks tell that page flow has settled, and how long the page stalled."""
import time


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
    deadline = time.time() + timeout
    while time.time() < deadline:
        watch = session.run("const w = window.__settleWatch; return w.settled ? "
                            "[performance.timeOrigin + w.lastChange, w.stall] : null;")
        if watch:
            return watch[0] / 1000, watch[1]
        time.sleep(0.2)
    raise RuntimeError("page flow did not settle")
