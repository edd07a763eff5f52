"""The automation server in the real program: its commands through the page's bridge, the
settings file, the port, and tool calls carried to a listener in the real window, seen by
curl and by the MCP SDK client. Each check runs a program of its own with a fresh
configuration folder."""
import contextlib
import json
import math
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
CLIENT_ALL_AT_ONCE = os.path.join(TOP, "tests", "mcp-client", "calls.mjs")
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
    """POSTs to the endpoint (the body through standard input, whatever its length); answers (status, body)."""
    command = ["curl", "-sS", "-o", "-", "-w", "\n%{http_code}", "-m", "30", "-X", "POST",
               "-H", "Content-Type: application/json", "--data-binary", "@-"]
    if token is not None:
        command += ["-H", f"Authorization: Bearer {token}"]
    for header in headers:
        command += ["-H", header]
    out = subprocess.run(command + [f"http://127.0.0.1:{port}/mcp"], input=body, capture_output=True, text=True,
                         check=True).stdout
    text, status = out.rsplit("\n", 1)
    return int(status), text


PING = '{"jsonrpc":"2.0","id":1,"method":"ping"}'
UNTITLED = ("This document has not been saved as a .vqm file yet. "
            "Ask the user to save it once with File ▸ Save As.")


def mcp_client_call(port, token, tool, args=None):
    out = subprocess.run(["node", CLIENT, f"http://127.0.0.1:{port}/mcp", token, tool, "-"], input=json.dumps(args or {}),
                         capture_output=True, text=True, timeout=60).stdout
    return json.loads(out)


def mcp_client_calls_at_once(port, token, calls):
    """The [tool, arguments] pairs sent together through one SDK client; their outcomes in order."""
    out = subprocess.run(["node", CLIENT_ALL_AT_ONCE, f"http://127.0.0.1:{port}/mcp", token, json.dumps(calls)],
                         capture_output=True, text=True, timeout=120).stdout
    return json.loads(out)


def accepts_connections(port):
    with socket.socket() as probe:
        return probe.connect_ex(("127.0.0.1", port)) == 0


def listening_addresses(port):
    out = subprocess.run(["ss", "-ltnH", f"sport = :{port}"], capture_output=True, text=True, check=True).stdout
    return sorted(line.split()[3] for line in out.splitlines() if line.strip())


# Notes the id of every "mcp-call" beside the editor's own listener, which answers them.
RECORDER_SCRIPT = """
    window.__mcpCalls = [];
    window.__VARQEL__.listen('mcp-call', event => window.__mcpCalls.push(event.payload.id))
      .then(() => done(true), e => done(String(e)));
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

        # Tool calls reach the editor in the real window and come back through mcp_respond.
        expect(s.run_async(RECORDER_SCRIPT), True, "listening for mcp-call")
        answer = mcp_client_call(port, token, "set_text", {"text": "سلام"})
        expect(answer.get("protocolVersion"), "2025-06-18", "negotiated version")
        structured = answer["result"]["structuredContent"]
        expect((structured["mode"], structured["characters"]), ("replace", 4), "structured result")
        expect(answer["result"]["content"][0]["text"], json.dumps(structured, indent=2, ensure_ascii=False, sort_keys=True),
               "result text")
        svg = mcp_client_call(port, token, "render_text_svg", {"text": "سلام"})["result"]
        expect((svg["isError"], "structuredContent" in svg, svg["content"][0]["text"][:4]), (False, False, "<svg"),
               "text result")
        expect(mcp_client_call(port, token, "nope").get("error", {}).get("code"), -32602, "unknown tool")

        # A restart on another port keeps counting the call ids.
        port = ok(s, "mcp_set_port", {"port": free_port()})["port"]
        expect(listening_addresses(port), [f"127.0.0.1:{port}"], "listening after the move")
        expect(mcp_client_call(port, token, "save_document")["result"],
               {"content": [{"type": "text", "text": UNTITLED}], "isError": True}, "refusal")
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


# --- the editor's tools, called by the MCP SDK client --------------------------------------

def switched_on(s):
    """Switches the server on at a free port; answers (port, token)."""
    ok(s, "mcp_set_port", {"port": free_port()})
    status = ok(s, "mcp_set_enabled", {"enabled": True})
    return status["port"], status["token"]


PLAIN_LAYOUTS = """
    const [texts, fontSize, frameWidth, align] = arguments;
    fetch('/fonts/NotoNastaliqUrdu-Regular.ttf').then(r => r.arrayBuffer())
      .then(async buffer => {
        const layouts = [];
        for (const text of texts) {
          layouts.push(await window.__VARQEL__.invoke('layout_text', {text, fontBytes: new Uint8Array(buffer), fontSize,
                                                                      frameWidth, align}));
        }
        return layouts;
      })
      .then(done, e => done(String(e)));
"""


def svgs_from_plain_layouts(s, texts, colour, width, font_size, align):
    """The SVG images of `texts` in the default font, built from the paths of plain layout_text answers."""
    layouts = s.run_async(PLAIN_LAYOUTS, texts, font_size, width, align)
    if not isinstance(layouts, list):
        raise AssertionError(f"the plain layouts failed: {layouts}")

    def attribute(value):
        return value.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")

    svgs = []
    for text, layout in zip(texts, layouts):
        outlines = " ".join(glyph["path"] for line in layout["lines"] for glyph in line["glyphs"] if glyph["path"])
        if not outlines:
            raise AssertionError(f"the plain layout drew nothing: {layout}")
        height = max(1, math.ceil(layout["used_height"]))
        svgs.append(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}"'
                    f' viewBox="0 0 {width} {height}" role="img" aria-label="{attribute(text)}">'
                    f'<path fill="{attribute(colour)}" d="{outlines}"/></svg>')
    return svgs


def svg_from_plain_layout(s, text, colour, width, font_size, align):
    return svgs_from_plain_layouts(s, [text], colour, width, font_size, align)[0]


class Tools:
    """Tool calls through the SDK client: `result` for a success, `refusal` for an isError text."""

    def __init__(self, port, token):
        self.port, self.token = port, token

    def answer(self, tool, args=None):
        answer = mcp_client_call(self.port, self.token, tool, args)
        if "result" not in answer:
            raise AssertionError(f"{tool} got no tool result: {answer}")
        return answer["result"]

    def result(self, tool, args=None):
        result = self.answer(tool, args)
        if result["isError"]:
            raise AssertionError(f"{tool} failed: {result['content'][0]['text']}")
        return result.get("structuredContent", result["content"][0]["text"])

    def refusal(self, tool, args=None):
        result = self.answer(tool, args)
        if not result["isError"]:
            raise AssertionError(f"{tool} was not refused: {result}")
        return result["content"][0]["text"]


MAIN_EDITOR = ".page .text-frame--page .text-frame-edit"


def toast(s):
    return s.run("return document.querySelector('.app-toast')?.textContent ?? '';")


def expect_toast(s, text):
    if not wait_until(lambda: toast(s) == text, 5):
        raise AssertionError(f"the toast reads {toast(s)!r}, not {text!r}")


def main_paragraphs(s):
    return s.run(f"return [...document.querySelector('{MAIN_EDITOR}').children].map(d => d.textContent);")


def wait_for(s, script, what, seconds=10):
    if not wait_until(lambda: s.run(script), seconds):
        raise AssertionError(what)


@check
def an_ai_app_writes_text_a_poem_and_formatting_that_the_page_shows_and_undo_takes_back(_s, _home):
    from desktop_e2e import click_main_frame, element, press
    with program() as (s, _config):
        tools = Tools(*switched_on(s))
        document = tools.result("get_document")
        expect(document["pages"][0]["frames"][0]["main_frame"], True, "the first frame is the page's main frame")

        editor = click_main_frame(s)
        s.command("POST", f"/element/{editor}/value", {"text": "پرانا"})
        s.command("POST", f"/element/{element(s, '#document-canvas')}/click", {})
        written = tools.result("set_text", {"text": "پہلی سطر\r\nدوسری سطر"})
        expect(written["characters"], 19, "characters")
        if not wait_until(lambda: main_paragraphs(s) == ["پہلی سطر", "دوسری سطر"], 5):
            raise AssertionError(f"the main frame shows {main_paragraphs(s)!r}")
        expect_toast(s, "AI app: replaced text")
        press(s, "\ue009", "z")
        if not wait_until(lambda: s.run(f"return document.querySelector('{MAIN_EDITOR}').textContent") == "پرانا", 5):
            raise AssertionError(f"after Ctrl+Z the main frame shows {main_paragraphs(s)!r}")

        poem = tools.result("insert_poem", {"misras": ["a", "b", "", "c"], "title": "غزل", "poet": "<b>x</b>"})
        expect((poem["shers"], poem["stanzas"]), (2, 2), "couplets and stanzas")
        shown = ("const e = document.querySelector(arguments[0]); return e && [e.querySelector('[data-varqel-style=heading]')"
                 "?.textContent, !!e.querySelector('[data-varqel-poem]'), !!e.querySelector('b'),"
                 " [...e.children].some(d => d.textContent === '<b>x</b>')];")
        if not wait_until(lambda: s.run(shown, MAIN_EDITOR) == ["غزل", True, False, True], 5):
            raise AssertionError(f"the poem on the page: {s.run(shown, MAIN_EDITOR)}")
        for args, sentence in [
            ({"misras": ["a"] * 401}, "“misras” must be a list of 1–400 lines of text (an empty string starts a new stanza)."),
            ({"misras": ["a" * 501]}, "“misras” must be a list of 1–400 lines of text (an empty string starts a new stanza)."),
            ({"misras": ["", ""]}, "“misras” has no text."),
        ]:
            expect(tools.refusal("insert_poem", args), sentence, f"insert_poem {str(args)[:30]}")

        computed = (f"const s = getComputedStyle(document.querySelector('{MAIN_EDITOR}'));"
                    " return [s.fontSize, s.textAlign, s.fontFamily];")
        expect(tools.result("format_frame", {"font_size": 40, "align": "center"})["changed"], ["fontSize", "align"],
               "changed")
        wait_for(s, f"const [size, align] = (() => {{ {computed} }})(); return size === '40px' && align === 'center';",
                 f"the frame computes to {s.run(computed)}")
        expect(tools.result("format_frame", {"language": "en"})["changed"], ["lang", "dir", "fontKey", "align"],
               "changed by a language")
        wait_for(s, f"const [, align, family] = (() => {{ {computed} }})();"
                    " return align === 'left' && family.includes('Noto Sans Arabic');",
                 f"the English frame computes to {s.run(computed)}")
        expect(tools.refusal("format_frame", {"line_height": 0.4}), "“line_height” must be between 0.5 and 10.",
               "line height")
        expect(tools.refusal("format_frame", {}), "Nothing to change — give at least one formatting field.", "no field")

        svg = tools.result("render_text_svg", {"text": "سلام"})
        if not svg.startswith('<svg xmlns="http://www.w3.org/2000/svg" width="800"') or svg.count("<path") != 1 \
                or '<path fill="#000000" d="M' not in svg:
            raise AssertionError(f"render_text_svg gave {svg[:200]!r}")
        expect(tools.refusal("render_text_svg", {"text": "سلام", "font_size": 1000}),
               "“font_size” must be between 4 and 400.", "font size")
        # The image is the one made from a plain layout's glyph paths, joined in the page.
        label = 'سلام "Urdu" & <b>2024</b> \\ ۱۲\nدوسری سطر'
        svg = tools.result("render_text_svg", {"text": label, "color": "rgb(120, 0, 0)", "width": 600,
                                               "font_size": 30, "align": "center"})
        expect(svg, svg_from_plain_layout(s, label, "rgb(120, 0, 0)", 600, 30, "center"),
               "render_text_svg against the image from a plain layout")

        # Three changes back, counted up from 2.5; then a box with text is gone after one undo.
        expect(tools.result("undo", {"steps": 2.5}), {"undone": 3}, "undo 2.5")
        expect_toast(s, "AI app: undid 3 changes")
        box = tools.result("add_text_frame", {"x": 100, "y": 700, "width": 300, "height": 100, "text": "خانہ"})
        wait_for(s, f"return document.querySelector('.page [data-frame-id=\"{box['frame_id']}\"]')?.textContent"
                    " .includes('خانہ') ?? false;", "the new text box is not on the page")
        expect(tools.result("undo"), {"undone": 1}, "undo the box")
        wait_for(s, f"return !document.querySelector('.page [data-frame-id=\"{box['frame_id']}\"]');",
                 "one undo left the new box behind")

        main = tools.result("get_document")["pages"][0]["frames"][0]["id"]
        expect(tools.refusal("delete_frame", {"frame_id": main}),
               "A page's main writing frame can't be deleted; use set_text to clear it.", "deleting the main frame")
        expect(tools.refusal("new_document"),
               "The open document has unsaved changes. Save it first (save_document) or ask the user.", "new document")
        # Arguments that are a list count as none.
        status, body = curl(tools.port, tools.token, json.dumps(
            {"jsonrpc": "2.0", "id": 7, "method": "tools/call", "params": {"name": "set_text", "arguments": [1]}}))
        expect((status, json.loads(body)["result"]["content"][0]["text"]), (200, "“text” is required."), "list arguments")


def urdu_number(n):
    return "".join(chr(0x06F0 + int(digit)) for digit in str(n))


@check
def fifty_renders_sent_at_once_each_come_back_as_the_image_of_their_own_text(_s, _home):
    with program() as (s, _config):
        port, token = switched_on(s)
        texts = [f"سلام {urdu_number(i)} " + "ب" * (i % 7) for i in range(50)]
        outcomes = mcp_client_calls_at_once(port, token, [["render_text_svg", {"text": text}] for text in texts])
        if not isinstance(outcomes, list):
            raise AssertionError(f"the client failed: {outcomes}")
        failed = [(texts[i], o) for i, o in enumerate(outcomes) if "result" not in o or o["result"].get("isError")]
        if failed:
            raise AssertionError(f"{len(failed)} of 50 renders failed, e.g. {str(failed[0])[:300]}")
        expected = svgs_from_plain_layouts(s, texts, "#000000", 800, 48, "right")
        for i, (outcome, svg) in enumerate(zip(outcomes, expected)):
            expect(outcome["result"], {"content": [{"type": "text", "text": svg}], "isError": False},
                   f"the image of text {i}")


# Answers each "mcp-call" at once through mcp_respond with the next of the answers given, its
# arguments a JSON object as any caller of the command may send them; notes the host's replies.
PLAIN_RESPONDER_SCRIPT = """
    window.__plainAnswers = arguments[0];
    window.__plainReplies = [];
    window.__VARQEL__.listen('mcp-call', event => {
      const [ok, result] = window.__plainAnswers.shift();
      window.__VARQEL__.invoke('mcp_respond', {id: event.payload.id, ok, result})
        .then(reply => window.__plainReplies.push({reply}), error => window.__plainReplies.push({error}));
    }).then(() => done(true), e => done(String(e)));
"""


@check
def an_answer_given_to_mcp_respond_as_any_json_value_reaches_the_ai_app(_s, _home):
    with program() as (s, _config):
        # Ids that are not waiting: decoded, answered with null, nothing else.
        for answer in ["a text answer", {"a": [1, {"b": None}]}, [1, 2, 3], None, 2.5]:
            expect(s.invoke("mcp_respond", {"id": 987654321, "ok": True, "result": answer}), {"ok": None},
                   f"mcp_respond with {answer!r}")
        tools = Tools(*switched_on(s))
        pretty = '{\n  "a": [\n    1,\n    2\n  ],\n  "b": "ورق"\n}'
        cases = [
            ([True, "a text answer"], {"content": [{"type": "text", "text": "a text answer"}], "isError": False}),
            ([True, {"b": "ورق", "a": [1, 2]}], {"content": [{"type": "text", "text": pretty}], "isError": False,
                                                "structuredContent": {"a": [1, 2], "b": "ورق"}}),
            ([True, [1, 2, 3]], {"content": [{"type": "text", "text": "[\n  1,\n  2,\n  3\n]"}], "isError": False}),
            ([True, None], {"content": [{"type": "text", "text": "null"}], "isError": False}),
            ([False, "Refused by hand."], {"content": [{"type": "text", "text": "Refused by hand."}], "isError": True}),
            ([False, {"why": "no", "code": 3}], {"content": [{"type": "text", "text": '{"code":3,"why":"no"}'}],
                                                 "isError": True}),
        ]
        expect(s.run_async(PLAIN_RESPONDER_SCRIPT, [answer for answer, _ in cases]), True, "listening")
        # The editor's own answer, which needs the font and a layout, comes later and is ignored.
        for answer, result in cases:
            expect(tools.answer("render_text_svg", {"text": "سلام"}), result, f"the tool result of {answer!r}")
        wait_for(s, f"return window.__plainReplies.length === {len(cases)};", "mcp_respond did not answer every call")
        expect(s.run("return window.__plainReplies;"), [{"reply": None}] * len(cases), "mcp_respond's answers")


# The main frames in page order: [frame text, whether it continues the paragraph before].
PAGE_TEXTS = """
    return [...document.querySelectorAll('.page .text-frame--page .text-frame-edit')].map(e => [e.dataset.frameId,
        !!e.firstElementChild?.hasAttribute('data-flow-cont'), e.hasAttribute('aria-busy')]);
"""


def flowed_pages(s, tools):
    """[text, continues the paragraph before, busy] of each page's main frame, the text as the
    document holds it (a page drawn after the document was read counts as not settled yet)."""
    texts = {f["id"]: f["text"] for p in tools.result("get_document")["pages"] for f in p["frames"]}
    return [(texts.get(frame), cont, busy) for frame, cont, busy in s.run(PAGE_TEXTS)]


def settled_flowed_pages(s, tools, seconds, wait):
    """The pages once two readings, `wait()` apart, are the same and none is busy."""
    last, settled = None, False
    deadline = time.time() + seconds
    while time.time() < deadline and not settled:
        wait()
        now = flowed_pages(s, tools)
        settled, last = now == last and not any(busy for _, _, busy in now), now
    if not settled:
        raise AssertionError(f"page flow did not settle: {len(last)} pages")
    return last


def joined_pages(pages):
    """The text of the pages, a page that continues a paragraph joined without a line break."""
    joined = pages[0][0]
    for text, cont, _ in pages[1:]:
        joined += text if cont else "\n" + text
    return joined.replace("\u00a0", " ")


@check
def an_ai_app_replaces_the_text_with_a_book_that_flows_over_many_pages_and_one_undo_takes_it_back(_s, _home):
    from desktop_e2e import element, press
    with open(os.path.join(TOP, "ui", "e2e", "fixtures", "urdu-prose.txt"), encoding="utf-8") as f:
        prose = f.read().strip().split("\n")
    book = "\n".join(prose[i % len(prose)] for i in range(400))[:150_000].rstrip()
    with program() as (s, _config):
        tools = Tools(*switched_on(s))
        tools.result("set_text", {"text": "پرانا متن"})
        wait_for(s, f"return document.querySelector('{MAIN_EDITOR}').textContent === 'پرانا متن';", "the old text")
        status, body = curl(tools.port, tools.token, json.dumps({"jsonrpc": "2.0", "id": 1, "method": "tools/call", "params": {
            "name": "set_text", "arguments": {"text": book}}}), "Accept: application/json, text/event-stream")
        expect((status, json.loads(body)["result"]["structuredContent"]["characters"]),
               (200, len(book.encode("utf-16-le")) // 2), "set_text of a book")
        wait_for(s, f"return document.querySelector('{MAIN_EDITOR}').textContent.startsWith(arguments[0]);"
                 .replace("arguments[0]", json.dumps(book[:30])), "the page does not show the new text", 20)

        last = settled_flowed_pages(s, tools, 240, lambda: time.sleep(3))
        if len(last) < 20:
            raise AssertionError(f"the book fills only {len(last)} pages")
        expect(joined_pages(last), book, "the pages read in order")

        s.command("POST", f"/element/{element(s, '#document-canvas')}/click", {})
        press(s, "\ue009", "z")
        if not wait_until(lambda: [text for text, _, _ in flowed_pages(s, tools)] == ["پرانا متن"], 20):
            raise AssertionError(f"one Ctrl+Z left {len(flowed_pages(s, tools))} pages")


def probe_seconds(s):
    """How long the window takes to run a trivial script: it waits while the page's thread is busy."""
    start = time.monotonic()
    s.run("return 1;")
    return time.monotonic() - start


@check
def an_ai_app_sets_huge_texts_of_every_shape_and_the_window_keeps_answering_until_they_have_flowed_whole(_s, _home):
    with open(os.path.join(TOP, "ui", "e2e", "fixtures", "urdu-prose.txt"), encoding="utf-8") as f:
        prose = f.read().strip().split("\n")
    words = " ".join(prose)
    shapes = [
        ("one huge word", "x" * 600_000),
        ("one huge paragraph of words", (words + " ") * (600_000 // len(words)) + words[:600_000 % len(words)]),
        ("many short lines", "\n".join(f"سطر {i}" for i in range(25_000))),
    ]
    for name, text in shapes:
        with program() as (s, _config):
            tools = Tools(*switched_on(s))
            expect(tools.result("set_text", {"text": text})["characters"], len(text), f"set_text of {name}")
            stalls = [probe_seconds(s)]

            def probe_for_three_seconds():
                for _ in range(12):
                    time.sleep(0.25)
                    stalls.append(probe_seconds(s))
            try:
                last = settled_flowed_pages(s, tools, 300, probe_for_three_seconds)
            finally:
                if max(stalls) >= 1:
                    raise AssertionError(f"after {name} the window took {max(stalls):.1f} s to answer a probe")
            if len(last) < 2:
                raise AssertionError(f"{name} stayed on one page")
            expect(joined_pages(last) == text, True, f"{name} reads whole and in order over {len(last)} pages")


@check
def an_ai_app_saves_only_after_the_user_allows_it_and_other_calls_go_on_meanwhile(_s, home):
    from desktop_e2e import answer_panel, press
    from import_checks import message_text
    from xkeys import XKeys
    keys = XKeys()
    with program() as (s, _config):
        tools = Tools(*switched_on(s))
        tools.result("set_text", {"text": "پہلا"})
        expect(tools.refusal("save_document"), UNTITLED, "an untitled document")
        expect(keys.window_shown("Allow AI app to save?"), False, "asked about an untitled document")

        docs = os.path.join(home, "docs")
        os.makedirs(docs, exist_ok=True)
        press(s, "\ue009", "\ue008", "s")
        answer_panel(keys, "Save", docs + "/ai")
        path = docs + "/ai.vqm"
        if not wait_until(lambda: s.command("GET", "/title") == "ai - Varqel Multiplatform"):
            raise AssertionError(f"the title after Save As is {s.command('GET', '/title')!r}")
        # Autosave writes a document with a file every 30 s. Let one tick save an edit first, so
        # the question below is answered well before the next tick could write the file.
        tools.result("set_text", {"text": "پہلا خودکار"})
        if not wait_until(lambda: "پہلا خودکار" in open(path, encoding="utf-8").read(), 40):
            raise AssertionError("autosave did not write the edit within 40 s")
        with open(path, encoding="utf-8") as f:
            saved = f.read()

        def ask_to_save():
            return subprocess.Popen(["node", CLIENT, f"http://127.0.0.1:{tools.port}/mcp", tools.token, "save_document",
                                     "{}"], stdout=subprocess.PIPE, text=True)

        tools.result("set_text", {"text": "دوسرا متن"})
        waiting = ask_to_save()
        try:
            text = message_text("Allow AI app to save?")
            expect(text, f"An AI app connected through MCP wants to save “ai”.\n\n{path}\n\nAllow it?",
                   "the question")
            # The question waits on its own: the editor goes on answering calls.
            expect(tools.result("get_document")["file_name"], "ai", "a call while the question is open")
            keys.wait_for_window("Allow AI app to save?")
            keys.key("Tab")
            keys.key("Return")
            out, _ = waiting.communicate(timeout=30)
        finally:
            if waiting.poll() is None:
                waiting.kill()
        expect(json.loads(out)["result"], {"content": [{"type": "text", "text": "The user did not allow saving."}],
                                           "isError": True}, "Don't Save")
        with open(path, encoding="utf-8") as f:
            expect(f.read(), saved, "the file after Don't Save")

        waiting = ask_to_save()
        try:
            if not keys.wait_for_window("Allow AI app to save?"):
                raise AssertionError("save_document did not ask again")
            keys.key("Return")
            out, _ = waiting.communicate(timeout=30)
        finally:
            if waiting.poll() is None:
                waiting.kill()
        expect(json.loads(out)["result"]["structuredContent"], {"saved": True, "path": path}, "Save")
        with open(path, encoding="utf-8") as f:
            expect(json.load(f)["pages"][0]["frames"][0]["text"], "دوسرا متن", "the saved text")


# --- Help ▸ Connect AI Apps (MCP)… -----------------------------------------------------------

DIALOG = "[data-testid=mcp-dialog]"


def dialog_state(s):
    return s.run(f"""
        const d = document.querySelector('{DIALOG}');
        if (!d) return null;
        const value = label => d.querySelector(`input[aria-label="${{label}}"]`)?.value ?? null;
        const word = d.querySelector('[data-testid=mcp-status-word]');
        return {{switchOn: d.querySelector('input[type=checkbox]').checked, word: word.textContent,
                 wordColour: getComputedStyle(word.querySelector('b') ?? word).color,
                 address: value('Address'), token: value('Access token'), port: value('Port'),
                 alert: d.querySelector('[role=alert]')?.textContent ?? null,
                 setup: d.querySelector('[data-testid=mcp-setup-text]')?.textContent ?? null,
                 tab: d.querySelector('[role=tab][aria-selected=true]')?.textContent ?? null,
                 apply: [...d.querySelectorAll('button')].find(b => b.textContent === 'Apply')?.disabled ?? null,
                 focused: document.activeElement?.textContent ?? null}};
    """)


def click_in_dialog(s, label):
    button = s.run(f"return [...document.querySelectorAll('{DIALOG} button, {DIALOG} [role=tab]')]"
                   ".find(b => b.textContent === arguments[0]);", label)
    if button is None:
        raise AssertionError(f"no “{label}” button in the dialog")
    s.command("POST", f"/element/{next(iter(button.values()))}/click", {})


def settle(s, predicate, what, seconds=10):
    if not wait_until(lambda: predicate(dialog_state(s)), seconds):
        raise AssertionError(f"{what}: the dialog shows {dialog_state(s)}")
    return dialog_state(s)


def type_port(s, text):
    from desktop_e2e import type_over
    type_over(s, f"{DIALOG} input[aria-label=Port]", text)


@check
def a_new_user_switches_ai_apps_on_copies_the_setup_and_moves_the_port(_s, _home):
    from desktop_e2e import element
    from import_checks import run_command
    from menu_checks import xclip
    with program() as (s, _config):
        port = FIXED_PORT if port_is_free(FIXED_PORT) else ok(s, "mcp_set_port", {"port": free_port()})["port"]
        run_command(s, "help.mcp")
        state = settle(s, lambda d: d and d["word"] == "Off", "opening with the server off")
        expect((state["switchOn"], state["address"], state["setup"], state["focused"]), (False, None, None, "Close"),
               "the closed state")

        s.command("POST", f"/element/{element(s, DIALOG + ' input[type=checkbox]')}/click", {})
        state = settle(s, lambda d: d["word"] == "● Running", "switching on")
        token = ok(s, "mcp_status")["token"]
        url = f"http://127.0.0.1:{port}/mcp"
        expect((state["switchOn"], state["wordColour"], state["address"], state["token"], state["port"]),
               (True, "rgb(31, 122, 58)", url, "•" * 24, str(port)), "running")
        expect(state["setup"], f'claude mcp add --transport http varqel {url} --header "Authorization: Bearer <token>"',
               "setup text while the token is hidden")

        click_in_dialog(s, "Show")
        state = settle(s, lambda d: d["token"] != "•" * 24, "showing the token")
        if not re.fullmatch("[0-9a-f]{64}", state["token"]) or state["token"] != token:
            raise AssertionError(f"the token shown is {state['token']!r}")
        expect(state["setup"].endswith(f'"Authorization: Bearer {token}"'), True, "setup text with the token shown")
        click_in_dialog(s, "Hide")
        settle(s, lambda d: d["token"] == "•" * 24, "hiding the token")
        click_in_dialog(s, "Copy Setup Text")
        real = f'claude mcp add --transport http varqel {url} --header "Authorization: Bearer {token}"'
        if not wait_until(lambda: xclip("-o") == real, 5):
            raise AssertionError(f"the X clipboard holds {xclip('-o')!r}")
        expect_toast(s, "Setup text copied")

        click_in_dialog(s, "Claude Desktop")
        state = settle(s, lambda d: d["tab"] == "Claude Desktop", "choosing Claude Desktop")
        click_in_dialog(s, "Show")
        state = settle(s, lambda d: d["token"] == token, "showing the token")
        expect(json.loads(state["setup"])["mcpServers"]["varqel"]["env"]["AUTH_HEADER"], "Bearer " + token,
               "Claude Desktop's header")

        expect(state["apply"], True, "Apply at the current port")
        type_port(s, "1023")
        settle(s, lambda d: d["apply"] is False, "Apply after typing another port")
        click_in_dialog(s, "Apply")
        settle(s, lambda d: d["alert"] == "Choose a port from 1024 to 65535.", "a port below 1024")

        tools = Tools(port, token)
        tools.result("get_document")
        click_in_dialog(s, "New Token")
        state = settle(s, lambda d: d["token"] not in (token, "•" * 24), "a new token")
        expect(mcp_client_call(port, token, "get_document").get("error", {}).get("code"), 401, "the old token")
        Tools(port, state["token"]).result("get_document")

        taken = free_port()
        holder = subprocess.Popen(["python3", "-m", "http.server", "--bind", "127.0.0.1", str(taken)],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            if not wait_until(lambda: accepts_connections(taken)):
                raise AssertionError("python3 -m http.server did not start")
            type_port(s, str(taken))
            click_in_dialog(s, "Apply")
            state = settle(s, lambda d: d["word"] == "Not running", "a port another program holds")
            expect(state["alert"], f"Could not listen on 127.0.0.1:{taken}: Address already in use. "
                                   f"Another program may be using port {taken} — choose another port.", "the alert")
        finally:
            holder.terminate()
            holder.wait()

        click_in_dialog(s, "Close")
        if not wait_until(lambda: dialog_state(s) is None, 5):
            raise AssertionError("Close did not close the dialog")
        run_command(s, "help.mcp")
        state = settle(s, lambda d: d and d["token"] is not None, "reopening")
        expect((state["token"], state["tab"]), ("•" * 24, "Claude Desktop"), "token hidden and tab kept")

        s.command("POST", f"/element/{element(s, DIALOG + ' input[type=checkbox]')}/click", {})
        state = settle(s, lambda d: d["word"] == "Off", "switching off")
        expect((state["address"], state["alert"]), (None, None), "switched off")
