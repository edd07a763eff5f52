#!/usr/bin/env python3
"""The automation tools in the real program, driven as an AI app drives them (JSON-RPC over
HTTP to the local endpoint), each figure printed beside an anchor measured in the same run:
  xvfb-run -a dbus-run-session -- python3 tests/bench/mcp_tools_bench.py
- set_text with 1 MB of Urdu prose: time from the call reaching the window until the page
  shows the text and until page flow has spread it over the pages, and the longest
  main-thread stall meanwhile; anchor: the same for 1 KB. The same for 1 MB of other shapes:
  one word with no break opportunity, one paragraph of words, many short lines.
- render_text_svg of 5,000 characters at width 5000, against the bare layout_text call on
  the same text and font from the page.
- get_document on 100 pages, against a ping round trip.
`--svg-only` measures render_text_svg alone."""
import json
import os
import shutil
import statistics
import sys
import tempfile
import time
import urllib.request

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(TOP, "tests", "desktop"))
sys.path.insert(0, os.path.join(TOP, "scripts"))

from settle_watch import settled, start_settle_watch  # noqa: E402
from desktop_e2e import PROGRAM, profile_env, wait_for_page  # noqa: E402
from webdriver import Session, free_port  # noqa: E402

with open(os.path.join(TOP, "ui", "e2e", "fixtures", "urdu-prose.txt"), encoding="utf-8") as f:
    PROSE = f.read().strip()


def prose_of_bytes(size):
    text = ""
    while len(text.encode()) < size:
        text += PROSE + "\n"
    return text.encode()[:size].decode(errors="ignore")


class Endpoint:
    def __init__(self, port, token):
        self.url, self.token, self.next_id = f"http://127.0.0.1:{port}/mcp", token, 1

    def rpc(self, method, params=None):
        body = {"jsonrpc": "2.0", "id": self.next_id, "method": method}
        if params is not None:
            body["params"] = params
        self.next_id += 1
        request = urllib.request.Request(self.url, json.dumps(body).encode(), method="POST", headers={
            "Content-Type": "application/json", "Accept": "application/json, text/event-stream",
            "Authorization": f"Bearer {self.token}"})
        with urllib.request.urlopen(request, timeout=120) as response:
            answer = json.loads(response.read())
        if "error" in answer or answer["result"].get("isError"):
            raise RuntimeError(f"{method} {params}: {answer}")
        return answer["result"]

    def tool(self, name, args=None):
        return self.rpc("tools/call", {"name": name, "arguments": args or {}})


def timed(call, runs=5):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        call()
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


# Notes when the next "mcp-call" arrives and when the main frame first shows `first`.
WATCH = """
    const [first] = arguments;
    const watch = window.__watch = {arrived: null, shown: null};
    window.__VARQEL__.listen('mcp-call', () => { if (watch.arrived === null) watch.arrived = performance.now(); });
    const look = () => {
      const editor = document.querySelector('.page .text-frame--page .text-frame-edit');
      if (watch.arrived !== null && editor?.textContent.startsWith(first)) watch.shown = performance.now();
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
    done(true);
"""


def shapes_of_bytes(size):
    """1 MB of text in the shapes that lay out differently: (name, text)."""
    words = PROSE.replace("\n", " ").split()
    lines = "\n".join(" ".join(words[i:i + 4]) for i in range(0, len(words), 4))
    return [("one word", "x" * size),
            ("one paragraph of words", prose_of_bytes(size).replace("\n", " ")),
            ("many short lines", ((lines + "\n") * (size // len(lines.encode()) + 1)).encode()[:size].decode(errors="ignore"))]


def set_text_figures(s, endpoint, size, text=None):
    """ms until the page shows the text, ms until page flow has settled, the longest stall (ms), pages."""
    text = text or prose_of_bytes(size)
    start_settle_watch(s)
    endpoint.tool("set_text", {"text": ""})
    settled(s)
    # pulling back the pages of the text before may pause longer than the settle watch's quiet time
    deadline = time.time() + 600
    while s.run("return document.querySelectorAll('.page[data-page-id]').length;") > 1 and time.time() < deadline:
        time.sleep(1)
    s.run_async(WATCH, text.split("\n")[0][:40])
    start_settle_watch(s)
    endpoint.tool("set_text", {"text": text})
    last_change, stall = settled(s)
    watch = s.run("return [window.__watch, performance.timeOrigin];")
    arrived = watch[0]["arrived"]
    pages = s.run("return document.querySelectorAll('.page[data-page-id]').length;")
    return watch[0]["shown"] - arrived, last_change * 1000 - watch[1] - arrived, stall, pages


LAYOUT = """
    const [text, runs] = arguments;
    fetch('/fonts/NotoNastaliqUrdu-Regular.ttf').then(r => r.arrayBuffer()).then(async buffer => {
      const fontBytes = new Uint8Array(buffer);
      const layout = () => window.__VARQEL__.invoke('layout_text',
          {text, fontBytes, fontSize: 48, frameWidth: 5000, align: 'right'});
      await layout();
      const times = [];
      for (let i = 0; i < runs; i++) {
        const start = performance.now();
        await layout();
        times.push(performance.now() - start);
      }
      times.sort((a, b) => a - b);
      done(times[Math.floor(runs / 2)]);
    }, e => done(String(e)));
"""


def main():
    home = tempfile.mkdtemp(prefix="varqel-mcp-bench-")
    session = Session(PROGRAM, profile_env(home, XDG_CONFIG_HOME=os.path.join(home, "config")))
    try:
        wait_for_page(session)
        session.run_async("window.__VARQEL__.invoke('mcp_set_port', {port: arguments[0]}).then(() => done(1));",
                          free_port())
        status = session.run_async("window.__VARQEL__.invoke('mcp_set_enabled', {enabled: true}).then(done);")
        endpoint = Endpoint(status["port"], status["token"])

        svg_only = "--svg-only" in sys.argv
        if not svg_only:
            shown_1k, settled_1k, stall_1k, pages_1k = set_text_figures(session, endpoint, 1_000)
            shown_1m, settled_1m, stall_1m, pages_1m = set_text_figures(session, endpoint, 1_000_000)
            print(f"set_text 1 MB: shown after {shown_1m:8.1f} ms, page flow settled after {settled_1m / 1000:6.1f} s"
                  f" over {pages_1m} pages, longest stall {stall_1m:8.1f} ms"
                  f"   (anchor 1 KB: shown after {shown_1k:6.1f} ms, settled after {settled_1k / 1000:4.1f} s, stall"
                  f" {stall_1k:6.1f} ms; goal: stall under 1000 ms)")
            for name, text in shapes_of_bytes(1_000_000):
                shown, settle, stall, pages = set_text_figures(session, endpoint, len(text), text)
                print(f"set_text 1 MB, {name + ':':23} shown after {shown:8.1f} ms, page flow settled after"
                      f" {settle / 1000:6.1f} s over {pages} pages, longest stall {stall:8.1f} ms"
                      f"   (anchor 1 MB of prose: stall {stall_1m:8.1f} ms; goal: stall under 1000 ms)")
            start_settle_watch(session)
            endpoint.tool("set_text", {"text": ""})
            settled(session)

        text = (PROSE.replace("\n", " ") * 2)[:5000]
        # Taken in turns, so that both see the same load on a shared machine.
        endpoint.tool("render_text_svg", {"text": text, "width": 5000})
        svgs, bares = [], []
        for _ in range(7):
            svgs.append(timed(lambda: endpoint.tool("render_text_svg", {"text": text, "width": 5000}), 1))
            bares.append(session.run_async(LAYOUT, text, 1))
        svg, bare = statistics.median(svgs), statistics.median(bares)
        ping = timed(lambda: endpoint.rpc("ping"), 20)
        print(f"render_text_svg 5,000 characters at 5000 px: {svg:8.1f} ms"
              f"   (anchor bare layout_text from the page: {bare:8.1f} ms, ratio {svg / bare:4.2f}; goal within 1.5x;"
              f" a ping round trip {ping:5.2f} ms)")
        if svg_only:
            return

        for _ in range(99):
            endpoint.tool("add_page")
        document = timed(lambda: endpoint.tool("get_document"))
        print(f"get_document on 100 pages: {document:8.1f} ms   (anchor ping round trip: {ping:5.2f} ms; goal under 200 ms)")
    finally:
        session.close()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
