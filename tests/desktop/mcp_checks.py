"""The automation server in the real program: its commands through the page's bridge, the
settings file, the port, and tool calls carried to a listener in the real window, seen by
curl and by the MCP SDK client. Each check runs a program of its own with a fresh
configuration folder."""
import contextlib
import json
import os
import re
import shutil
import socket
import subprocess
import tempfile
import time

from desktop_e2e import PROGRAM, TOP, check, expect, profile_env, wait_for_page, wait_until
from webdriver import Session, free_port

CLIENT = os.path.join(TOP, "tests", "mcp-client", "call.mjs")
FIXED_PORT = 47821


def port_is_free(port):
    with socket.socket() as probe:
        try:
            probe.bind(("127.0.0.1", port))
            return True
        except OSError:
            return False


@contextlib.contextmanager
def program(settings=None):
    """A program with a fresh HOME and XDG_CONFIG_HOME; `settings` is the text of a
    mcp_settings.json to start with."""
    home = tempfile.mkdtemp(prefix="varqel-mcp-e2e-")
    config = os.path.join(home, "config")
    if settings is not None:
        os.makedirs(os.path.join(config, "varqel"))
        with open(os.path.join(config, "varqel", "mcp_settings.json"), "w") as f:
            f.write(settings)
    env = profile_env(home, XDG_CONFIG_HOME=config)
    session = Session(PROGRAM, env)
    try:
        wait_for_page(session)
        yield session, config
    finally:
        session.close()
        shutil.rmtree(home, ignore_errors=True)


def ok(s, command, args=None):
    answer = s.invoke(command, args or {})
    if "ok" not in answer:
        raise AssertionError(f"{command} failed: {answer['error']}")
    return answer["ok"]


def curl(port, token, body, *headers):
    """POSTs to the endpoint; answers (status, body)."""
    command = ["curl", "-sS", "-o", "-", "-w", "\n%{http_code}", "-m", "30", "-X", "POST",
               "-H", "Content-Type: application/json", "--data-binary", body]
    if token is not None:
        command += ["-H", f"Authorization: Bearer {token}"]
    for header in headers:
        command += ["-H", header]
    out = subprocess.run(command + [f"http://127.0.0.1:{port}/mcp"], capture_output=True, text=True, check=True).stdout
    text, status = out.rsplit("\n", 1)
    return int(status), text


PING = '{"jsonrpc":"2.0","id":1,"method":"ping"}'


def mcp_client_call(port, token, tool, args=None):
    out = subprocess.run(["node", CLIENT, f"http://127.0.0.1:{port}/mcp", token, tool, json.dumps(args or {})],
                         capture_output=True, text=True, timeout=60).stdout
    return json.loads(out)


def accepts_connections(port):
    with socket.socket() as probe:
        return probe.connect_ex(("127.0.0.1", port)) == 0


def listening_addresses(port):
    out = subprocess.run(["ss", "-ltnH", f"sport = :{port}"], capture_output=True, text=True, check=True).stdout
    return sorted(line.split()[3] for line in out.splitlines() if line.strip())


# The stand-in editor: answers every "mcp-call" through mcp_respond and notes its id.
EDITOR_SCRIPT = """
    window.__mcpCalls = [];
    window.__VARQEL__.listen('mcp-call', event => {
      const {id, tool, args} = event.payload;
      window.__mcpCalls.push(id);
      const answer = tool === 'list_fonts' ? {ok: true, result: 'noto-nastaliq'}
                   : tool === 'save_document' ? {ok: false, result: 'Saving is refused here.'}
                   : {ok: true, result: {tool, args}};
      window.__VARQEL__.invoke('mcp_respond', {id, ...answer});
    }).then(() => done(true), e => done(String(e)));
"""


@check
def automation_server_switches_on_answers_tool_calls_through_the_window_and_switches_off(_s, _home):
    with program() as (s, config):
        expect(ok(s, "mcp_status"), {"enabled": False, "running": False, "port": FIXED_PORT,
                                     "url": f"http://127.0.0.1:{FIXED_PORT}/mcp", "token": "", "error": None},
               "status of a fresh configuration")
        port = FIXED_PORT if port_is_free(FIXED_PORT) else ok(s, "mcp_set_port", {"port": free_port()})["port"]
        old_umask = os.umask(0)
        try:
            status = ok(s, "mcp_set_enabled", {"enabled": True})
        finally:
            os.umask(old_umask)
        token = status["token"]
        if not re.fullmatch("[0-9a-f]{64}", token):
            raise AssertionError(f"the new token is {token!r}")
        expect((status["running"], status["port"], status["error"]), (True, port, None), "status once on")
        path = os.path.join(config, "varqel", "mcp_settings.json")
        with open(path) as f:
            expect(f.read(), '{\n  "enabled": true,\n  "port": %d,\n  "token": "%s"\n}' % (port, token), "file")
        expect(oct(os.stat(path).st_mode & 0o777), "0o600", "the settings file's mode")
        expect(listening_addresses(port), [f"127.0.0.1:{port}"], "listening sockets")

        # Requests are checked before anything else.
        expect(curl(port, token, PING), (200, '{"id":1,"jsonrpc":"2.0","result":{}}'), "ping")
        expect(curl(port, token, PING, f"Host: evil.example:{port}")[0], 403, "another host")
        expect(curl(port, token, PING, "Origin: null")[0], 403, "origin null")
        expect(curl(port, "x" * 64, PING)[0], 401, "wrong token")
        expect(curl(port, token, "nope")[0], 200, "not JSON")

        # Tool calls reach a listener in the real window and come back through mcp_respond.
        expect(s.run_async(EDITOR_SCRIPT), True, "listening for mcp-call")
        answer = mcp_client_call(port, token, "set_text", {"text": "سلام"})
        expect(answer.get("protocolVersion"), "2025-06-18", "negotiated version")
        expected_object = {"args": {"text": "سلام"}, "tool": "set_text"}
        expect(answer["result"]["structuredContent"], expected_object, "structured result")
        expect(answer["result"]["content"][0]["text"], json.dumps(expected_object, indent=2, ensure_ascii=False),
               "result text")
        expect(mcp_client_call(port, token, "list_fonts")["result"],
               {"content": [{"type": "text", "text": "noto-nastaliq"}], "isError": False}, "text result")
        expect(mcp_client_call(port, token, "nope").get("error", {}).get("code"), -32602, "unknown tool")

        # A restart on another port keeps counting the call ids.
        port = ok(s, "mcp_set_port", {"port": free_port()})["port"]
        expect(listening_addresses(port), [f"127.0.0.1:{port}"], "listening after the move")
        expect(mcp_client_call(port, token, "save_document")["result"],
               {"content": [{"type": "text", "text": "Saving is refused here."}], "isError": True}, "refusal")
        expect(s.run("return window.__mcpCalls"), [1, 2, 3], "call ids")

        # A new token is in force at once, on the same listening socket.
        new_token = ok(s, "mcp_regenerate_token")["token"]
        expect((curl(port, token, PING)[0], curl(port, new_token, PING)[0]), (401, 200), "old and new token")

        # A port held by another program: the failure is the answer and stays in the status.
        ok(s, "mcp_set_enabled", {"enabled": False})
        port = ok(s, "mcp_set_port", {"port": free_port()})["port"]
        holder = subprocess.Popen(["python3", "-m", "http.server", "--bind", "127.0.0.1", str(port)],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            if not wait_until(lambda: accepts_connections(port)):
                raise AssertionError("python3 -m http.server did not start")
            message = (f"Could not listen on 127.0.0.1:{port}: Address already in use. "
                       f"Another program may be using port {port} — choose another port.")
            expect(s.invoke("mcp_set_enabled", {"enabled": True}), {"error": message}, "switching on")
            status = ok(s, "mcp_status")
            expect((status["enabled"], status["running"], status["error"]), (True, False, message), "failed status")
            status = ok(s, "mcp_set_enabled", {"enabled": False})
            expect((status["enabled"], status["running"], status["error"]), (False, False, None), "switched off")
        finally:
            holder.terminate()
            holder.wait()


def error_log_lines():
    path = os.path.join(os.path.dirname(PROGRAM), "vqr_error.log")
    try:
        with open(path, encoding="utf-8") as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []


@check
def a_server_switched_on_starts_with_the_program_and_a_short_token_is_logged(_s, _home):
    port = free_port()
    token = "ab" * 32
    with program('{"enabled": true, "port": %d, "token": "%s"}' % (port, token)) as (first, _config):
        if not wait_until(lambda: accepts_connections(port), 10):
            raise AssertionError("the server did not start with the program")
        expect(curl(port, token, PING)[0], 200, "ping to the server started at launch")
        # A second copy of the program cannot share the port.
        with program() as (second, _config2):
            ok(second, "mcp_set_port", {"port": port})
            answer = second.invoke("mcp_set_enabled", {"enabled": True})
            expect(answer.get("error", "").startswith(f"Could not listen on 127.0.0.1:{port}: Address already in use."),
                   True, f"second copy switching on: {answer}")

    logged = len(error_log_lines())
    with program('{"enabled": true, "port": %d, "token": "%s"}' % (port, "a" * 31)) as (s, _config):
        status = ok(s, "mcp_status")
        expect((status["enabled"], status["running"], status["error"]), (True, False, None), "status")
        new_lines = error_log_lines()[logged:]
        if not any(re.fullmatch(r"\[[0-9-]+ [0-9:]+ UTC\] \[mcp\] v4\.0\.12 "
                                r"No access token — regenerate it in the MCP dialog\.", line) for line in new_lines):
            raise AssertionError(f"the error log gained {new_lines}")
