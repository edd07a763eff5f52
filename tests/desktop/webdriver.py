"""A small W3C WebDriver client for WebKitWebDriver, and the program it drives."""
import json
import os
import signal
import socket
import subprocess
import time
import urllib.error
import urllib.request


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class WebDriverError(Exception):
    pass


QUIET_START = """
    const stored = JSON.parse(localStorage.getItem('varqel.prefs.v1') || '{}');
    if (stored.splash === false && stored.tourSeen === true) return false;
    localStorage.setItem('varqel.prefs.v1', JSON.stringify({splash: false, tourSeen: true, ...stored}));
    return true;
"""


class Session:
    """One run of the program under WebKitWebDriver. Unless `welcome`, its profile is made to
    start without the splash screen and the first-start tour (the preferences `splash` false
    and `tourSeen`, kept by the profile), so that they do not stand in front of the checks;
    a profile that lacks them gets them and the page is loaded again."""

    def __init__(self, program, env, start_timeout=60, args=(), welcome=False):
        self.port = free_port()
        self.driver = subprocess.Popen(
            ["WebKitWebDriver", f"--port={self.port}"],
            env=env,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        self.id = None
        try:
            self._wait_for_driver()
            caps = {"capabilities": {"alwaysMatch": {"webkitgtk:browserOptions": {"binary": program, "args": list(args)}}}}
            self.id = self._request("POST", "/session", caps, timeout=start_timeout)["sessionId"]
            if not welcome:
                self._start_quietly()
        except BaseException:
            self.close()
            raise

    def _wait_for_render(self):
        deadline = time.time() + 30
        while time.time() < deadline:
            if self.run("return document.readyState === 'complete' && !!document.querySelector('#root > *')"):
                return
            time.sleep(0.1)
        raise WebDriverError("the page did not render into #root")

    def _start_quietly(self):
        self._wait_for_render()
        if self.run(QUIET_START):
            self.run("window.varqelReloading = true; location.reload();")
            deadline = time.time() + 30
            while self._still_reloading() and time.time() < deadline:
                time.sleep(0.1)
            self._wait_for_render()

    def _still_reloading(self):
        # A script sent while the old page unloads is dropped with "no such frame": the reload is under way.
        try:
            return self.run("return window.varqelReloading === true")
        except WebDriverError as error:
            if "no such frame" in str(error):
                return True
            raise

    def _wait_for_driver(self):
        deadline = time.time() + 20
        while time.time() < deadline:
            try:
                self._request("GET", "/status")
                return
            except (OSError, WebDriverError):
                time.sleep(0.1)
        raise WebDriverError("WebKitWebDriver did not start")

    def _request(self, method, path, body=None, timeout=60):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(
            f"http://127.0.0.1:{self.port}{path}", data=data, method=method,
            headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as response:
                return json.loads(response.read() or b"null").get("value")
        except urllib.error.HTTPError as error:
            raise WebDriverError(error.read().decode(errors="replace")) from None

    def command(self, method, path, body=None):
        return self._request(method, f"/session/{self.id}{path}", body)

    def run(self, script, *args):
        """Runs a script body in the page and answers its return value."""
        return self.command("POST", "/execute/sync", {"script": script, "args": list(args)})

    def run_async(self, script, *args):
        """Runs a script body whose value arrives through `done` (its last argument)."""
        body = "const done = arguments[arguments.length - 1];\n" + script
        return self.command("POST", "/execute/async", {"script": body, "args": list(args)})

    def invoke(self, command, args=None):
        """Calls the host through the page's bridge: {"ok": value} or {"error": sentence}."""
        return self.run_async(
            "window.__VARQEL__.invoke(arguments[0], arguments[1])"
            ".then(v => done({ok: v === undefined ? null : v}), e => done({error: String(e)}));",
            command, args if args is not None else {})

    def program_pids(self):
        """The processes WebKitWebDriver started (the program)."""
        pids = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(fields[1]) == self.driver.pid and fields[0] != "Z":
                pids.append(int(entry))
        return pids

    def close(self):
        if self.id:
            try:
                self._request("DELETE", f"/session/{self.id}", timeout=10)
            except (OSError, WebDriverError):
                pass
        for pid in self.program_pids():
            os.kill(pid, signal.SIGTERM)
        self.driver.terminate()
        try:
            self.driver.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.driver.kill()
