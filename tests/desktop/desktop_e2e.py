"""The desktop program end to end: the real executable under Xvfb, driven through
WebKitWebDriver. Prints one line per check and a final "N passed, N failed"."""
import glob
import hashlib
import importlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

from webdriver import Session, WebDriverError
from xkeys import XKeys

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD = os.environ.get("VARQEL_BUILD_DIR", os.path.join(TOP, "build"))
PROGRAM = os.path.join(BUILD, "src", "app", "varqel")
UI_DIST = os.environ.get("VARQEL_UI_DIST", os.path.join(TOP, "ui", "dist"))
REFUSED = "The call was refused: it did not come from this program's page."

checks = []


def check(function):
    checks.append(function)
    return function


def profile_env(home, **extra):
    """The environment of a program run with a profile of its own under `home`, open to WebDriver."""
    return dict(os.environ, HOME=home, TMPDIR=home, XDG_DATA_HOME=os.path.join(home, "data"),
                VARQEL_TEST_AUTOMATION="1", **extra)


def stand_in_opener(folder):
    """A folder holding a stand-in xdg-open that appends "<argument count>|<first argument>" to
    the record file; answers (folder, record)."""
    stubs = os.path.join(folder, "stub-bin")
    os.makedirs(stubs, exist_ok=True)
    record = os.path.join(folder, "opened.txt")
    opener = os.path.join(stubs, "xdg-open")
    with open(opener, "w") as f:
        f.write(f'#!/bin/sh\nprintf "%s|%s\\n" "$#" "$1" >> "{record}"\n')
    os.chmod(opener, 0o755)
    return stubs, record


def expect(actual, expected, what=""):
    if actual != expected:
        raise AssertionError(f"{what}: expected {expected!r}, got {actual!r}")


def wait_until(predicate, seconds=10):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if predicate():
            return True
        time.sleep(0.1)
    return False


def settled(s, script, tries=60):
    """What the script reads once it reads the same twice, 0.7 s apart: page flow has come to rest."""
    last = None
    for _ in range(tries):
        time.sleep(0.7)
        now = s.run(script)
        if now == last:
            return now
        last = now
    raise AssertionError("page flow did not come to rest")


def wait_for_page(s):
    if not wait_until(lambda: s.run("return document.readyState === 'complete' && "
                                    "!!document.querySelector('#root > *')"), 30):
        raise AssertionError("the page did not render into #root")


# --- checks on one running program -------------------------------------------------------

@check
def window_opens_at_1280x860_and_stays_at_least_900x600(s, home):
    rect = s.command("GET", "/window/rect")
    expect((rect["width"], rect["height"]), (1280, 860), "window size")
    s.command("POST", "/window/rect", {"width": 400, "height": 300})
    time.sleep(0.5)
    rect = s.command("GET", "/window/rect")
    if rect["width"] < 900 or rect["height"] < 600:
        raise AssertionError(f"the window shrank to {rect['width']} × {rect['height']}")


@check
def inline_script_does_not_run_and_inline_style_does(s, home):
    result = s.run_async("""
        const violations = [];
        document.addEventListener('securitypolicyviolation', e => violations.push(e.effectiveDirective));
        const script = document.createElement('script');
        script.textContent = 'window.inlineScriptRan = true;';
        document.body.appendChild(script);
        const styled = document.createElement('div');
        styled.setAttribute('style', 'color: rgb(1, 2, 3)');
        document.body.appendChild(styled);
        setTimeout(() => done({ran: window.inlineScriptRan === true, violations,
                                color: getComputedStyle(styled).color}), 200);
    """)
    expect(result["ran"], False, "inline script ran")
    expect(result["color"], "rgb(1, 2, 3)", "inline style")
    if not any(v.startswith("script-src") for v in result["violations"]):
        raise AssertionError(f"no script-src violation reported: {result['violations']}")


@check
def invoke_round_trip_carries_text_and_bytes(s, home):
    expect(s.invoke("plugin:path|join", {"paths": ["/a", "b\ud800c"]}), {"ok": "/a/b\ufffdc"}, "lone surrogate")
    temp = s.invoke("plugin:path|resolve_directory", {"directory": "Temp"})["ok"]
    # Bytes go as they are (the file-writing form) or as numbers inside JSON arguments.
    for form, path in [("raw", temp + "/varqel-raw.bin"), ("json", temp + "/varqel-json.bin")]:
        answer = s.run_async("""
            const [form, path] = arguments;
            const bytes = new Uint8Array([0, 1, 128, 255, 37, 80]);
            (form === 'raw' ? window.__VARQEL__.invoke('plugin:fs|write_file', bytes, {args: {path}})
                            : window.__VARQEL__.invoke('plugin:fs|write_file', {path, data: bytes}))
              .then(() => window.__VARQEL__.invoke('plugin:fs|read_file', {path}))
              .then(buffer => done(Array.from(new Uint8Array(buffer))), e => done(String(e)));
        """, form, path)
        expect(answer, [0, 1, 128, 255, 37, 80], f"bytes read back ({form})")
        with open(path, "rb") as written:
            expect(written.read(), bytes([0, 1, 128, 255, 37, 80]), f"bytes on disk ({form})")


# Page script that records, off the page's own fetch calls, what each `layout_text` call
# carried and how it was answered: it empties `window.layoutCalls`, where each call is listed
# as it is sent; `recordLayoutCalls(false)` pauses; `stopRecordingLayoutCalls()` gives the page
# its fetch back and answers, once every recorded call's response is in (a call answered by
# script may end before its response arrives), the list. Run it alone, or put it before a
# script of one's own.
RECORD_LAYOUT_CALLS = """
    window.layoutCalls = [];
    window.responsesOfLayoutCalls = [];
    window.recordingLayoutCalls = true;
    window.recordLayoutCalls = on => { window.recordingLayoutCalls = on; };
    if (!window.fetchBeforeRecording) {
      const pageFetch = window.fetchBeforeRecording = window.fetch;
      window.stopRecordingLayoutCalls = async () => {
        if (window.fetchBeforeRecording === pageFetch) {
          window.fetch = pageFetch;
          delete window.fetchBeforeRecording;
        }
        delete window.rewriteLayoutCall;
        await Promise.allSettled(window.responsesOfLayoutCalls);
        return window.layoutCalls;
      };
      window.fetch = (url, init) => {
        if (!window.recordingLayoutCalls || !String(url).endsWith('/layout_text')) return pageFetch(url, init);
        // A check may change a call's headers on its way out of the page.
        if (window.rewriteLayoutCall) window.rewriteLayoutCall(init.headers);
        const responding = pageFetch(url, init);
        const call = {requestBytes: init.body.length, parts: init.headers['Varqel-Parts'] || null};
        if (call.parts) {
          const jsonLength = Number(call.parts.split(';')[1]);
          call.args = JSON.parse(new TextDecoder().decode(init.body.subarray(0, jsonLength)));
        }
        window.layoutCalls.push(call);
        window.responsesOfLayoutCalls.push(responding.then(async response => {
          call.type = response.headers.get('Content-Type');
          if ((call.type || '').startsWith('application/json')) call.answer = JSON.parse(await response.clone().text());
        }));
        return responding;
      };
    }
"""


@check
def a_font_the_host_holds_is_not_sent_again_and_a_changed_one_is(s, home):
    # What crosses the transport is read off the page's own fetch calls.
    answers = s.run_async(RECORD_LAYOUT_CALLS + """
        const layout = bytes => window.__VARQEL__.invoke('layout_text',
            {text: 'سال 2024', fontBytes: bytes, fontSize: 24, frameWidth: 300})
          .then(r => r.lines.map(line => line.glyphs.length), e => String(e));
        fetch('/fonts/NotoNaskhArabic-Regular.ttf').then(r => r.arrayBuffer()).then(async buffer => {
          const bytes = new Uint8Array(buffer);
          const result = {length: bytes.length, answers: []};
          result.answers.push(await layout(bytes));
          result.answers.push(await layout(bytes));
          const header = bytes.slice(0, 12);
          bytes.fill(0, 0, 12);  // no longer a font: the host must read these bytes
          result.answers.push(await layout(bytes));
          bytes.set(header);  // the font again, held under its first key
          result.answers.push(await layout(bytes));
          // The copy the bridge hands out with the key goes as the font it is now.
          const handed = (await window.__VARQEL__.contentKeyed(bytes)).bytes;
          result.answers.push(await layout(handed));
          handed.fill(0, 0, 16);  // not the bytes of the third call, which the host holds
          result.answers.push(await layout(handed));
          const again = await window.__VARQEL__.contentKeyed(bytes);
          result.answers.push(await layout(again.bytes));
          result.handedAgain = again.bytes !== handed;
          done(Object.assign(result, {sent: await stopRecordingLayoutCalls()}));
        }, e => { stopRecordingLayoutCalls(); done(String(e)); });
    """)
    if isinstance(answers, str):
        raise AssertionError(answers)
    glyphs = answers["answers"][0]
    not_a_font = "Failed to parse font (not a valid ttf/otf)"
    expect(answers["answers"], [glyphs, glyphs, not_a_font, glyphs, glyphs, not_a_font, glyphs],
           "layouts of one array and of the bridge's copy of it")
    expect(answers["handedAgain"], True, "a new copy handed out once the last one was changed")
    length = answers["length"]
    sizes = [call["requestBytes"] for call in answers["sent"]]
    expect(len(sizes), 7, "calls made")
    if not (sizes[2] > length and sizes[5] > length):
        raise AssertionError(f"a changed font went without its bytes: {sizes} for a font of {length}")
    if not all(sizes[i] < 1000 for i in (1, 3, 4, 6)):
        raise AssertionError(f"a font the host holds was sent again: {sizes} for a font of {length}")
    for call in answers["sent"]:
        if not call["parts"]:
            raise AssertionError(f"the font did not travel as a byte part: {call}")


@check
def large_answers_reach_each_call_whole_also_when_calls_overlap(s, home):
    # Layouts of a few hundred kilobytes each, asked one after another and then all at once
    # with a small one among them: each call must get its own answer, whole, whichever way the
    # answer crossed (the small one in its response, the large ones by script, each taken by
    # its call as soon as it arrives).
    answers = s.run_async(RECORD_LAYOUT_CALLS + """
        const text = 'اردو ایک ہند آریائی زبان ہے جو نستعلیق میں لکھی جاتی ہے۔ '.repeat(40);
        const layout = (bytes, frameWidth) => window.__VARQEL__.invoke('layout_text',
            {text: frameWidth ? text : 'کتاب', fontBytes: bytes, fontSize: 24, frameWidth: frameWidth || 300, align: 'justify'});
        fetch('/fonts/NotoNaskhArabic-Regular.ttf').then(r => r.arrayBuffer()).then(async buffer => {
          const bytes = new Uint8Array(buffer);
          const widths = [300, 0, 450, 600];  // 0: the small layout
          const alone = [];
          for (const width of widths) alone.push(JSON.stringify(await layout(bytes, width)));
          const together = (await Promise.all(widths.map(width => layout(bytes, width)))).map(a => JSON.stringify(a));
          const types = (await stopRecordingLayoutCalls()).map(call => call.type);
          done({alone, together, types, lines: alone.map(a => JSON.parse(a).lines.length)});
        }, e => { stopRecordingLayoutCalls(); done(String(e)); });
    """)
    if isinstance(answers, str):
        raise AssertionError(answers)
    large = [answers["alone"][i] for i in (0, 2, 3)]
    if min(len(a) for a in large) < 200_000:
        raise AssertionError(f"answers too small to show anything: {[len(a) for a in large]}")
    lines = [answers["lines"][i] for i in (0, 2, 3)]
    if not lines[0] > lines[1] > lines[2]:
        raise AssertionError(f"narrower frames should take more lines: {lines}")
    for what, alone, together in zip(["300 px", "small", "450 px", "600 px"], answers["alone"], answers["together"]):
        if alone != together:
            raise AssertionError(f"the {what} layout asked beside others answered otherwise than alone")
    by_script, in_response = "application/x-varqel-answer-by-script", "application/json"
    expect(answers["types"], [by_script, in_response, by_script, by_script] * 2, "how the answers crossed")


@check
def a_large_answer_crosses_by_script_only_under_a_call_number_the_host_takes(s, home):
    # The page's call number goes back to the page inside a script call, so the host takes
    # only a short run of digits; any other header (rewritten here on its way out of the page)
    # makes the answer come whole in the response instead, and the call still gets it.
    answers = s.run_async(RECORD_LAYOUT_CALLS + """
        const text = 'اردو ایک ہند آریائی زبان ہے جو نستعلیق میں لکھی جاتی ہے۔ '.repeat(20);
        const rewrites = [null, '', '12a', "1'); throw 1; ('", '1'.repeat(17), undefined];
        (async () => {
          const fontBytes = new Uint8Array(await (await fetch('/fonts/NotoNaskhArabic-Regular.ttf')).arrayBuffer());
          const results = [];
          for (const rewrite of rewrites) {
            window.rewriteLayoutCall = headers => {
              if (rewrite === undefined) delete headers['Varqel-Call'];
              else if (rewrite !== null) headers['Varqel-Call'] = rewrite;
            };
            const answer = await window.__VARQEL__.invoke('layout_text', {text, fontBytes, fontSize: 24, frameWidth: 400, align: 'justify'});
            results.push({rewrite: rewrite === undefined ? 'absent' : rewrite, answer: JSON.stringify(answer)});
          }
          // An answer by script may reach the call before its response does: the recorder waits for each.
          const sent = await stopRecordingLayoutCalls();
          sent.forEach((call, i) => { results[i].type = call.type; });
          done(results);
        })().catch(e => { stopRecordingLayoutCalls(); done(String(e)); });
    """)
    if isinstance(answers, str):
        raise AssertionError(answers)
    unchanged = answers[0]
    if len(unchanged["answer"]) < 100_000:
        raise AssertionError(f"the answer is too small to cross by script: {len(unchanged['answer'])}")
    expect(unchanged["type"], "application/x-varqel-answer-by-script", "how the answer of the page's own number crossed")
    for result in answers[1:]:
        expect(result["type"], "application/json", f"how the answer crossed under the number {result['rewrite']!r}")
        if result["answer"] != unchanged["answer"]:
            raise AssertionError(f"under the number {result['rewrite']!r} the call got another answer")


@check
def the_layout_wrapper_hands_callers_the_glyph_objects_a_bare_call_answers(s, home):
    # The editor's wrapper asks for glyph columns; what it hands back must equal, key for key
    # and number for number, the glyph objects of the same call made bare.
    answers = s.run_async("""
        const texts = ['اردو ایک ہند آریائی زبان ہے۔ '.repeat(30) + 'سال 2024 میں Urdu کتاب Ω\\n\\n  دوسرا  پیراگراف ',
                       'کتاب', ''];
        const compared = [];
        (async () => {
          for (const font of ['NotoNastaliqUrdu-Regular.ttf', 'NotoNaskhArabic-Regular.ttf']) {
            const fontBytes = new Uint8Array(await (await fetch('/fonts/' + font)).arrayBuffer());
            for (const text of texts) {
              for (const outlines of [undefined, 'table']) {
                const bare = await window.__VARQEL__.invoke('layout_text', Object.assign(
                    {text, fontBytes, fontSize: 24, frameWidth: 400, align: 'justify', pad: 0}, outlines ? {outlines} : {}));
                const wrapped = await window.__varqelLayoutText(text, fontBytes, 24, 400, 'justify', {pad: 0}, outlines);
                const glyphs = bare.lines.flatMap(line => line.glyphs);
                compared.push({font, outlines: outlines || null, same: JSON.stringify(wrapped) === JSON.stringify(bare),
                               glyphs: glyphs.length, standIn: glyphs.some(g => 'font' in g),
                               arrays: wrapped.lines.every(line => Array.isArray(line.glyphs))});
              }
            }
          }
          done(compared);
        })().catch(e => done(String(e)));
    """)
    if isinstance(answers, str):
        raise AssertionError(answers)
    for answer in answers:
        if not (answer["same"] and answer["arrays"]):
            raise AssertionError(f"the wrapper's answer differs from the bare call's: {answer}")
    if not any(a["glyphs"] > 1000 and a["standIn"] for a in answers):
        raise AssertionError(f"no long answer with stand-in glyphs was compared: {answers}")


@check
def the_layout_wrapper_sends_no_outline_twice_and_never_one_of_other_bytes(s, home):
    # What each wrapper call sent and got is read off the page's own fetch calls. The second
    # layout of a text names every outline it needs as held, so its answer carries no outline
    # text; then other bytes go through the same array, and must be drawn as themselves. The
    # font is hashed once for its key, not again by the call that sends the keyed copy.
    answers = s.run_async(RECORD_LAYOUT_CALLS + """
        const text = 'اردو ایک ہند آریائی زبان ہے جو نستعلیق میں لکھی جاتی ہے';
        const fontSize = 27;  // a size no other check lays out at
        const bare = (fontBytes, known) => window.__VARQEL__.invoke('layout_text', Object.assign(
            {text, fontBytes, fontSize, frameWidth: 500, align: 'justify', outlines: 'table'},
            known ? {knownOutlines: known} : {}));
        const wrapped = fontBytes => window.__varqelLayoutText(text, fontBytes, fontSize, 500, 'justify', {}, 'table');
        const digest = crypto.subtle.digest;
        let hashed = 0;
        crypto.subtle.digest = function (...args) { hashed++; return digest.apply(this, args); };
        (async () => {
          const load = async name => new Uint8Array(await (await fetch('/fonts/' + name)).arrayBuffer());
          const nastaliq = await load('NotoNastaliqUrdu-Regular.ttf');
          const naskh = await load('NotoNaskhArabic-Regular.ttf');
          const slot = new Uint8Array(Math.max(nastaliq.length, naskh.length));
          slot.set(nastaliq);
          const results = [];
          // The bare calls that check the wrapper are not recorded.
          const compareRecorded = async () => {
            hashed = 0;
            const wrapper = JSON.stringify(await wrapped(slot));
            const hashes = hashed;
            recordLayoutCalls(false);
            const whole = await bare(slot);
            recordLayoutCalls(true);
            results.push({same: wrapper === JSON.stringify(whole), outlines: whole.outlines.length, hashes});
          };
          await compareRecorded();
          await compareRecorded();
          recordLayoutCalls(false);
          const held = window.layoutCalls[1].args.knownOutlines || [];
          const answeredHeld = await bare(slot, held);
          const textsForHeld = answeredHeld.outlines.filter(o => o !== null).length;
          recordLayoutCalls(true);
          slot.fill(0);
          slot.set(naskh);  // the same array, now another font
          await compareRecorded();
          done({results, sent: await stopRecordingLayoutCalls(), textsForHeld});
        })().catch(e => done(String(e))).finally(() => {
          stopRecordingLayoutCalls();
          crypto.subtle.digest = digest;
        });
    """)
    if isinstance(answers, str):
        raise AssertionError(answers)
    first, second, other_bytes = answers["sent"]
    for what, result in zip(["first layout", "second layout", "other bytes in the same array"], answers["results"]):
        if not (result["same"] and result["outlines"] > 20):
            raise AssertionError(f"{what}: the wrapper's table differs from the bare call's: {result}")
    expect([result["hashes"] for result in answers["results"]], [1, 0, 1],
           "fonts hashed by the first layout, the second and the one of other bytes")
    expect(first["args"].get("knownOutlines"), None, "outlines named as held by the first layout")
    known = second["args"].get("knownOutlines")
    if not (known and len(known) >= answers["results"][0]["outlines"]):
        raise AssertionError(f"the second layout did not name the outlines it holds: {known}")
    expect(answers["textsForHeld"], 0, "outline texts answered to the second layout's request")
    if "answer" in second:
        expect(len([o for o in second["answer"]["outlines"] if o is not None]), 0,
               "outline texts in the second layout's answer")
    expect(other_bytes["args"].get("knownOutlines"), None, "outlines named as held for other bytes")


@check
def command_not_in_the_capability_is_refused(s, home):
    for command in ["plugin:dialog|ask", "plugin:dialog|confirm", "plugin:fs|rename"]:
        expect(s.invoke(command, {}), {"error": f"Command {command} not allowed by ACL"}, command)
    expect(s.invoke("no_such_command", {}), {"error": "Command no_such_command not found"}, "unknown command")


@check
def call_with_a_wrong_or_missing_key_is_refused_before_the_command_runs(s, home):
    data = s.invoke("plugin:path|resolve_directory", {"directory": "AppLocalData"})["ok"]
    for key in ["wrongwrongwrongwrong", None]:
        target = data + "/made-by-" + ("wrong-key" if key else "no-key")
        answer = s.run_async("""
            const [target, key] = arguments;
            const headers = {'Content-Type': 'application/json'};
            if (key) headers['Varqel-Invoke-Key'] = key;
            fetch('ipc://localhost/' + encodeURIComponent('plugin:fs|mkdir'),
                  {method: 'POST', headers, body: JSON.stringify({path: target, recursive: true})})
              .then(async r => done({status: r.status, body: await r.json()}), e => done({error: String(e)}));
        """, target, key)
        expect(answer, {"status": 403, "body": REFUSED}, f"key {key!r}")
        expect(os.path.exists(target), False, f"folder made with key {key!r}")


@check
def frame_of_another_origin_gets_no_bridge_and_cannot_call(s, home):
    data = s.invoke("plugin:path|resolve_directory", {"directory": "AppLocalData"})["ok"]
    target = data + "/made-by-another-origin"
    s.run_async("""
        const frame = document.createElement('iframe');
        frame.id = 'foreign';
        frame.sandbox = 'allow-scripts';
        frame.src = '/logo-mark.png';
        frame.onload = () => done(true);
        document.body.appendChild(frame);
    """)
    s.command("POST", "/frame", {"id": {"element-6066-11e4-a52e-4f735466cecf": s.run(
        "return document.getElementById('foreign')")["element-6066-11e4-a52e-4f735466cecf"]}})
    try:
        expect(s.run("return [window.origin, typeof window.__VARQEL__]"), ["null", "undefined"], "foreign frame")
        answer = s.run_async("""
            fetch('ipc://localhost/' + encodeURIComponent('plugin:fs|mkdir'),
                  {method: 'POST', headers: {'Content-Type': 'application/json'},
                   body: JSON.stringify({path: arguments[0], recursive: true})})
              .then(r => done('answered ' + r.status), e => done('refused'));
        """, target)
        if answer not in ("refused", "answered 403"):
            raise AssertionError(f"a call from another origin was {answer}")
    finally:
        s.command("POST", "/frame/parent", {})
    expect(os.path.exists(target), False, "folder made from another origin")


@check
def main_frame_never_leaves_our_pages(s, home):
    s.run("window.location.href = 'https://example.com/';")
    time.sleep(1)
    expect(s.command("GET", "/url"), "varqel://localhost/index.html", "address after navigation")
    expect(s.run("return window.open('varqel://localhost/index.html') === null"), True, "new window")


@check
def fs_scopes_follow_the_grant_table(s, home):
    temp = s.invoke("plugin:path|resolve_directory", {"directory": "Temp"})["ok"]
    data = s.invoke("plugin:path|resolve_directory", {"directory": "AppLocalData"})["ok"]
    if oct(os.stat(temp).st_mode & 0o777) != "0o700":
        raise AssertionError(f"the temporary folder {temp} is not private")
    outside = "is outside the folders this program may use."
    expect(s.invoke("plugin:fs|write_file", {"path": temp + "/varqel-a.pdf", "data": [37, 80]}), {"ok": None},
           "$TEMP/varqel-a.pdf")
    for path in [temp + "/sub/varqel-a.pdf", temp + "/a.pdf", temp + "/varqel-a/../../x"]:
        expect(s.invoke("plugin:fs|write_file", {"path": path, "data": [1]}),
               {"error": f"The path {path} {outside}"}, path)
    expect(s.invoke("plugin:fs|exists", {"path": data}), {"ok": False}, "exists $APPLOCALDATA")
    expect(s.invoke("plugin:fs|mkdir", {"path": data, "recursive": True}), {"ok": None}, "mkdir $APPLOCALDATA")
    expect(s.invoke("plugin:fs|exists", {"path": data}), {"ok": True}, "exists $APPLOCALDATA after mkdir")
    expect(s.invoke("plugin:fs|remove", {"path": data}), {"error": f"The path {data} {outside}"}, "remove")
    expect(s.invoke("plugin:fs|write_text_file", {"path": data, "contents": "x"}),
           {"error": f"The path {data} {outside}"}, "write_text_file")
    inside = data + "/local-recovery.varqel.json"
    for command, args, answer in [
        ("plugin:fs|write_text_file", {"path": inside, "contents": "{\"a\":\"ورق\"}"}, None),
        ("plugin:fs|exists", {"path": inside}, True),
        ("plugin:fs|read_text_file", {"path": inside}, "{\"a\":\"ورق\"}"),
        ("plugin:fs|mkdir", {"path": data + "/sub"}, None),
        ("plugin:fs|remove", {"path": inside}, None),
    ]:
        expect(s.invoke(command, args), {"ok": answer}, command)
    expect(os.path.isdir(data), True, "$APPLOCALDATA still there")


@check
def every_ui_file_is_served_with_the_same_bytes(s, home):
    files = {}
    for folder, _, names in os.walk(UI_DIST):
        for name in names:
            full = os.path.join(folder, name)
            with open(full, "rb") as f:
                files["/" + os.path.relpath(full, UI_DIST)] = hashlib.sha256(f.read()).hexdigest()
    served = s.run_async("""
        const keys = arguments[0];
        const hex = b => Array.from(new Uint8Array(b), x => x.toString(16).padStart(2, '0')).join('');
        Promise.all(keys.map(async key => {
          const r = await fetch(encodeURI(key));
          return [key, r.status, r.headers.get('Content-Type'), hex(await crypto.subtle.digest('SHA-256', await r.arrayBuffer()))];
        })).then(done, e => done(String(e)));
    """, sorted(files) + ["/Index.html", "/wasm/inpage.wasm"])
    if isinstance(served, str):
        raise AssertionError(served)
    for key, status, content_type, digest in served:
        if key in files:
            expect((status, digest), (200, files[key]), key)
            if key.endswith((".js", ".mjs")):
                expect(content_type.split(";")[0], "text/javascript", key)
        else:
            expect(status, 404, key)


def element(s, selector):
    found = s.command("POST", "/element", {"using": "css selector", "value": selector})
    return next(iter(found.values()))


def type_over(s, selector, text):
    """Types into a field over all it holds, as a person does: select all, then type. (A driver's
    clear empties the field behind React's back, and a render before the typing puts the old
    value back in front of what is typed.)"""
    field = element(s, selector)
    s.run("const field = document.querySelector(arguments[0]); field.focus(); field.select();", selector)
    s.command("POST", f"/element/{field}/value", {"text": text})


def press(s, *keys):
    """Presses the keys together (WebDriver codes for the special ones) and lets them go."""
    actions = [{"type": "keyDown", "value": k} for k in keys] + [{"type": "keyUp", "value": k} for k in reversed(keys)]
    s.command("POST", "/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": actions}]})


@check
def title_marks_unsaved_changes_and_reload_keys_do_nothing(s, home):
    expect(s.command("GET", "/title"), "Untitled - Varqel Multiplatform", "title")
    s.run("window.stillHere = true;")
    editor = click_main_frame(s)
    s.command("POST", f"/element/{editor}/value", {"text": "سلام"})
    if not wait_until(lambda: s.command("GET", "/title") == "*Untitled - Varqel Multiplatform"):
        raise AssertionError(f"the title after typing is {s.command('GET', '/title')!r}")
    press(s, "\ue035")  # F5
    press(s, "\ue009", "\ue008", "r")  # Ctrl+Shift+R
    time.sleep(0.5)
    expect(s.run("return window.stillHere === true"), True, "page kept after F5 and Ctrl+Shift+R")
    # New, then Don't Save: the checks after this one start from a clean document.
    press(s, "\ue009", "n")
    if not wait_until(lambda: s.run("return !!document.querySelector('[data-testid=save-changes-dialog]')")):
        raise AssertionError("New did not ask about the unsaved changes")
    press(s, "n")
    if not wait_until(lambda: s.command("GET", "/title") == "Untitled - Varqel Multiplatform"):
        raise AssertionError(f"the title after Don't Save is {s.command('GET', '/title')!r}")


@check
def unsaved_untitled_work_is_snapshotted_for_recovery_and_dropped_when_discarded(s, home):
    data = s.invoke("plugin:path|resolve_directory", {"directory": "AppLocalData"})["ok"]
    snapshot = os.path.join(data, "local-recovery.varqel.json")
    editor = click_main_frame(s)
    s.command("POST", f"/element/{editor}/value", {"text": "محفوظ"})
    if not wait_until(lambda: os.path.exists(snapshot), 40):
        raise AssertionError("no recovery snapshot 40 s after typing")
    with open(snapshot, encoding="utf-8") as f:
        saved = json.load(f)
    expect(saved["fileName"], "Untitled", "snapshot name")
    if "محفوظ" not in saved["doc"]["pages"][0]["frames"][0]["text"]:
        raise AssertionError(f"the snapshot lacks the typed text: {saved['doc']['pages'][0]['frames'][0]['text']!r}")
    press(s, "\ue009", "n")
    if not wait_until(lambda: s.run("return !!document.querySelector('[data-testid=save-changes-dialog]')")):
        raise AssertionError("New did not ask about the unsaved changes")
    press(s, "n")
    if not wait_until(lambda: not os.path.exists(snapshot)):
        raise AssertionError("the snapshot was kept after the changes were discarded")


@check
def a4_page_takes_phonetic_urdu_seats_hamza_and_runs_english_paragraphs_left_to_right(s, home):
    main = MAIN_FRAME
    start_clean(s)
    if not wait_until(lambda: s.run(f"return document.querySelector('{main}')?.textContent === '';")):
        raise AssertionError("the new document's main frame is not empty")
    size = s.run("const r = document.querySelector('.page').getBoundingClientRect(); return [r.width, r.height];")
    expect(size, [794, 1123], "A4 page at zoom 1")
    editor = click_main_frame(s)
    s.command("POST", f"/element/{editor}/value", {"text": "pakstan ua"})
    expect(s.run(f"return document.querySelector('{main}').textContent;"), "پاکستان ئا", "phonetic Urdu")
    phonetic = element(s, "button[data-tour=phonetic]")
    s.command("POST", f"/element/{phonetic}/click", {})
    s.command("POST", f"/element/{editor}/click", {})
    press(s, "\ue009", "\ue010")  # Ctrl+End
    press(s, "\ue007")  # Enter
    s.command("POST", f"/element/{editor}/value", {"text": "hello"})
    directions = s.run(f"""return [...document.querySelectorAll('{main} div')]
        .filter(d => d.textContent.trim() !== '').map(d => [d.textContent, d.getAttribute('dir')]);""")
    expect(directions, [["پاکستان ئا", None], ["hello", "ltr"]], "paragraph directions")
    s.command("POST", f"/element/{phonetic}/click", {})
    # New, then Don't Save: the checks after this one start from a clean document.
    press(s, "\ue009", "n")
    if not wait_until(lambda: s.run("return !!document.querySelector('[data-testid=save-changes-dialog]')")):
        raise AssertionError("New did not ask about the unsaved changes")
    press(s, "n")


@check
def closing_with_unsaved_changes_asks_and_cancel_keeps_the_window(s, home):
    editor = click_main_frame(s)
    s.command("POST", f"/element/{editor}/value", {"text": "abc"})
    s.run("window.__VARQEL__.invoke('plugin:window|close', {label: 'main'}); return true;")
    if not wait_until(lambda: s.run("return document.querySelector('[data-testid=save-changes-dialog]')?.textContent ?? ''")
                      .startswith("Save your changes to this file?")):
        raise AssertionError("closing a window with unsaved changes did not ask")
    press(s, "\ue00c")  # Escape: Cancel
    time.sleep(1)
    expect(len(s.program_pids()), 1, "program still running after Cancel")
    expect(s.command("GET", "/title"), "*Untitled - Varqel Multiplatform", "title after Cancel")
    press(s, "\ue009", "n")
    if not wait_until(lambda: s.run("return !!document.querySelector('[data-testid=save-changes-dialog]')")):
        raise AssertionError("New did not ask about the unsaved changes")
    press(s, "n")


def main_frame_text(s):
    return s.run("return document.querySelector(arguments[0]).innerText.trim();", MAIN_FRAME)


MAIN_FRAME = ".page .text-frame--page .text-frame-edit"


def click_when_interactable(s, selector, what, seconds=30):
    """Clicks the element once the page has settled enough to take the click (just after the
    start or after opening a document, WebKit may still call it not interactable)."""
    def clicked():
        try:
            s.command("POST", f"/element/{element(s, selector)}/click", {})
            return True
        except WebDriverError:
            return False
    if not wait_until(clicked, seconds):
        raise AssertionError(f"{what} does not take clicks")
    return element(s, selector)


def click_main_frame(s):
    return click_when_interactable(s, MAIN_FRAME, "the main frame")


def type_into_main_frame(s, text):
    editor = click_main_frame(s)
    s.command("POST", f"/element/{editor}/value", {"text": text})


def answer_panel(keys, title, path):
    """Types a path into the save or open panel and confirms it."""
    if not keys.wait_for_window(title):
        raise AssertionError(f"no “{title}” panel")
    # In an open panel the first "/" opens the location field: keys typed before it shows are lost.
    keys.type(path[:1])
    time.sleep(0.5)
    keys.type(path[1:])
    keys.key("Return")
    # On a loaded machine a panel may take the keys before it holds its focus and lose them:
    # then it is answered through the accessibility bus.
    if not wait_until(lambda: not keys.window_shown(title), 5) and not drive_native_panel(keys, "answer", title, path):
        raise AssertionError(f"could not answer the “{title}” panel with {path}")


def drive_native_panel(keys, step, title, value, seconds=30):
    """Runs native_panel.py's `step` until the panel is confirmed and closed, sending the keys it
    asks for in between (see that script's exit statuses); False when that does not happen in time."""
    ask_keys = {2: ("l", "Control_L"), 3: ("Return",), 4: ("a", "Control_L")}
    deadline = time.time() + seconds
    while time.time() < deadline:
        if not keys.window_shown(title):  # keys sent before took it after all
            return True
        status = subprocess.run(["/usr/bin/python3", os.path.join(os.path.dirname(__file__), "native_panel.py"),
                                 step, title, value]).returncode
        if status == 0:
            return wait_until(lambda: not keys.window_shown(title), 10)
        if status in ask_keys:
            keys.key(*ask_keys[status])
        time.sleep(0.5)
    return False


def dismiss_message(keys, title="Varqel"):
    if not keys.wait_for_window(title):
        raise AssertionError(f"no “{title}” message box")
    keys.key("Return")


def start_clean(s):
    """New, answering Don't Save when asked, so the next check starts from an empty document."""
    press(s, "\ue009", "n")
    if wait_until(lambda: s.run("return !!document.querySelector('[data-testid=save-changes-dialog]')"), 2):
        press(s, "n")
    if not wait_until(lambda: s.command("GET", "/title") == "Untitled - Varqel Multiplatform"):
        raise AssertionError(f"no clean document: the title is {s.command('GET', '/title')!r}")


@check
def save_writes_indented_json_through_the_panel_and_open_reads_it_back(s, home):
    keys, docs = XKeys(), os.path.join(home, "docs")
    os.makedirs(docs, exist_ok=True)
    type_into_main_frame(s, "abc")
    typed = main_frame_text(s)
    press(s, "\ue009", "s")
    # The panel offers "Untitled.vqm" with the name selected: typing replaces it and keeps ".vqm".
    answer_panel(keys, "Save", docs + "/first")
    if not wait_until(lambda: s.command("GET", "/title") == "first - Varqel Multiplatform"):
        raise AssertionError(f"the title after saving is {s.command('GET', '/title')!r}")
    with open(docs + "/first.vqm", encoding="utf-8") as f:
        text = f.read()
    if not text.startswith('{\n  "version": 1,\n  "pages": ['):
        raise AssertionError(f"not two-space JSON of version 1: {text[:60]!r}")
    expect(json.loads(text)["pages"][0]["frames"][0]["text"].strip(), typed, "saved text")
    start_clean(s)
    press(s, "\ue009", "o")
    answer_panel(keys, "Open", docs + "/first.vqm")
    if not wait_until(lambda: s.command("GET", "/title") == "first - Varqel Multiplatform"):
        raise AssertionError(f"the title after opening is {s.command('GET', '/title')!r}")
    # Once read empty just after the title changed, on a loaded machine: the text is waited for.
    if not wait_until(lambda: main_frame_text(s) == typed):
        raise AssertionError(f"reopened text: expected {typed!r}, got {main_frame_text(s)!r}")
    start_clean(s)


@check
def a_refused_save_is_reported_and_a_file_that_is_not_json_is_refused(s, home):
    keys, docs = XKeys(), os.path.join(home, "docs")
    os.makedirs(os.path.join(docs, "blocked.vqm.saving", "in-the-way"), exist_ok=True)
    type_into_main_frame(s, "abc")
    press(s, "\ue009", "\ue008", "s")
    answer_panel(keys, "Save", docs + "/blocked")
    dismiss_message(keys)
    status = "return document.body.innerText.includes('⚠ Not saved — click File ▸ Save As');"
    if not wait_until(lambda: s.run(status)):
        raise AssertionError("the status bar does not say the document was not saved")
    expect(os.path.exists(docs + "/blocked.vqm"), False, "file written in spite of the failure")
    start_clean(s)
    with open(docs + "/bad.vqm", "w", encoding="utf-8") as f:
        f.write("not JSON")
    press(s, "\ue009", "o")
    answer_panel(keys, "Open", docs + "/bad.vqm")
    dismiss_message(keys)
    time.sleep(0.5)
    expect(s.command("GET", "/title"), "Untitled - Varqel Multiplatform", "title after refusing the file")


URDU_PAGES = ["سال 2024 میں ہم نے", "یہ کتاب لکھی", "اردو زبان"]


def urdu_frame(frame_id, text, **place):
    """A text frame in Noto Nastaliq Urdu 28 px; the page's main frame unless placed otherwise."""
    frame = {"id": frame_id, "x": 40, "y": 40, "width": 714, "height": 1043, "kind": "text", "isPageFrame": True,
             "text": text, "html": f"<div>{text}</div>", "fontKey": "noto-nastaliq", "fontSize": 28, "lang": "ur",
             "dir": "rtl", "align": "right", "lineHeight": 1.7}
    frame.update(place)
    return frame


def open_pages(s, keys, home, name, pages):
    """Writes the pages as docs/{name}.vqm and opens it through File ▸ Open."""
    docs = os.path.join(home, "docs")
    os.makedirs(docs, exist_ok=True)
    with open(os.path.join(docs, name + ".vqm"), "w", encoding="utf-8") as f:
        json.dump({"version": 1, "pages": pages}, f, ensure_ascii=False)
    start_clean(s)
    press(s, "\ue009", "o")
    answer_panel(keys, "Open", os.path.join(docs, name + ".vqm"))
    if not wait_until(lambda: s.command("GET", "/title") == name + " - Varqel Multiplatform"):
        raise AssertionError(f"the title after opening is {s.command('GET', '/title')!r}")
    expect(s.run_async("document.fonts.ready.then(() => done(document.querySelectorAll('.page[data-page-id]').length));"),
           len(pages), "pages shown")


def open_urdu_pages(s, keys, home, texts=URDU_PAGES, name="urdu-pages"):
    """Opens a .vqm of A4 pages, one Urdu paragraph each in Noto Nastaliq Urdu 28 px."""
    pages = [{"id": f"page-{900 + i}", "width": 794, "height": 1123, "frames": [urdu_frame(f"frame-{950 + i}", text)]}
             for i, text in enumerate(texts)]
    open_pages(s, keys, home, name, pages)


def click_button(s, label, within="body"):
    """Clicks the button whose text is `label` inside the element `within` (a CSS selector)."""
    if not wait_until(lambda: s.run("""return [...document.querySelectorAll(arguments[0] + ' button')]
            .some(b => b.textContent.trim() === arguments[1]);""", within, label), 10):
        raise AssertionError(f"no button “{label}” in {within}")
    # In the smallest window a dialog scrolls, and WebKit may call a button below the fold (or one
    # just enabled) not interactable: it is brought into view and clicked again until it takes it.
    def clicked():
        button = s.run("""const button = [...document.querySelectorAll(arguments[0] + ' button')]
            .find(b => b.textContent.trim() === arguments[1]);
            button?.scrollIntoView({block: 'center'});
            return button ?? null;""", within, label)
        if button is None:
            return False
        try:
            s.command("POST", f"/element/{next(iter(button.values()))}/click", {})
            return True
        except WebDriverError:
            return False
    if not wait_until(clicked, 10):
        raise AssertionError(f"the button “{label}” in {within} does not take clicks")


def export_pdf(s, keys, path, panel_seconds=120):
    """File ▸ Export PDF… and the dialog's Export PDF… into the given path (without “.pdf”, which
    the panel keeps); the PDF's path. The dialog's status lines are kept for `export_statuses`."""
    s.run("""window.exportStatuses = [];
        window.exportStatusWatch?.disconnect();
        window.exportStatusWatch = new MutationObserver(() => {
            const text = document.querySelector('[data-testid=print-status]')?.textContent;
            if (text && exportStatuses[exportStatuses.length - 1] !== text) exportStatuses.push(text);
        });
        exportStatusWatch.observe(document.body, {subtree: true, childList: true, characterData: true});""")
    press(s, "\ue009", "\ue008", "e")
    click_button(s, "Export PDF…", "[data-testid=print-dialog]")
    # The PDF is made before the panel asks where it goes: slow for pictures on a loaded machine.
    if not keys.wait_for_window("Save", panel_seconds):
        raise AssertionError("no Save panel after Export PDF: " + s.run("return document.body.innerText.slice(-400);"))
    answer_panel(keys, "Save", path)
    # The dialog says “Exported ✓ …” and closes a moment later.
    if not wait_until(lambda: s.run("""const status = document.querySelector('[data-testid=print-status]');
            return status ? status.textContent.startsWith('Exported ✓') : null;""") in (True, None), 60):
        raise AssertionError(f"no “Exported ✓” after Export PDF (statuses {export_statuses(s)}, windows shown "
                             f"{keys.shown_titles()}): " + s.run("return document.body.innerText.slice(-400);"))
    wait_until(lambda: not s.run("return !!document.querySelector('[data-testid=print-dialog]');"), 5)
    expect(os.path.exists(path + ".pdf"), True, "exported PDF on disk")
    return path + ".pdf"


def export_statuses(s):
    """What the print dialog said during the last `export_pdf`, in order."""
    return s.run("return window.exportStatuses ?? [];")


def poppler(tool, *args):
    return subprocess.run([tool, *args], capture_output=True, text=True, check=True).stdout


def ink_at_the_top_right(pdf, page):
    """Dark pixels of the page at 72 dpi where its first line sits: the drawn glyphs."""
    prefix = pdf[:-len(".pdf")] + f"-page{page}"
    subprocess.run(["pdftoppm", "-gray", "-r", "72", "-f", str(page), "-l", str(page), "-singlefile", pdf, prefix],
                   check=True)
    with open(prefix + ".pgm", "rb") as f:
        magic, width, height, _, pixels = f.read().split(maxsplit=4)
    width, height = int(width), int(height)
    return sum(1 for y in range(0, 100) for x in range(width // 2, width) if pixels[y * width + x] < 128)


def page_picture(pdf, page, name):
    """The PDF's page at 96 dpi (one pixel a page pixel) in grey: width, height and the pixels by rows."""
    prefix = pdf[:-len(".pdf")] + f"-{name}{page}"
    subprocess.run(["pdftoppm", "-gray", "-r", "96", "-f", str(page), "-l", str(page), "-singlefile", pdf, prefix],
                   check=True)
    with open(prefix + ".pgm", "rb") as f:
        _, width, height, _, pixels = f.read().split(maxsplit=4)
    return int(width), int(height), pixels


def ink_rows_below(pdf, page, box):
    """Rows of the PDF page under the box (left, right and bottom in page pixels) that hold ink between its sides."""
    width, height, pixels = page_picture(pdf, page, "below")
    left, right = max(0, int(box["left"])), min(width, int(box["right"]) + 1)
    return [y for y in range(int(box["bottom"]) + 2, height)
            if any(pixels[y * width + x] < 128 for x in range(left, right))]


def set_pref(s, name, value):
    """Sets one preference (None: forgets it). Preferences are read once per page life, so the
    page is loaded again after changing it."""
    s.run("""const prefs = JSON.parse(localStorage.getItem('varqel.prefs.v1') || '{}');
             if (arguments[1] === null) delete prefs[arguments[0]]; else prefs[arguments[0]] = arguments[1];
             localStorage.setItem('varqel.prefs.v1', JSON.stringify(prefs));
             setTimeout(() => location.reload(), 100);""", name, value)
    time.sleep(1)
    wait_for_page(s)


def set_pdf_embed_fonts(s, value):
    set_pref(s, "pdfEmbedFonts", value)


@check
def three_urdu_pages_export_as_three_a4_pdf_pages_with_a_text_layer_in_order(s, home):
    keys = XKeys()
    open_urdu_pages(s, keys, home)
    pdf = export_pdf(s, keys, os.path.join(home, "docs", "urdu-pages-out"))
    info = poppler("pdfinfo", pdf)
    if not re.search(r"^Pages:\s+3$", info, re.M) or not re.search(r"^Page size:\s+595.5 x 842.25 pts", info, re.M):
        raise AssertionError(f"pdfinfo of the export:\n{info}")
    for page in (1, 2, 3):
        if ink_at_the_top_right(pdf, page) < 100:
            raise AssertionError(f"page {page} has no text drawn where its first line is")
    fonts = poppler("pdffonts", pdf)
    if not re.search(r"^VQ_noto_nastaliq\s+CID TrueType\s+Identity-H\s+yes", fonts, re.M):
        raise AssertionError(f"no embedded Identity-H Nastaliq font:\n{fonts}")
    # In content order, with the direction marks pdftotext adds around each run taken out.
    text = re.sub("[\u202a-\u202e]", "", poppler("pdftotext", "-raw", pdf, "-"))
    expect([page.split() for page in text.split("\f")], [line.split() for line in URDU_PAGES] + [[]],
           "words of each page")
    start_clean(s)


@check
def with_fonts_not_embedded_the_pdf_holds_no_font(s, home):
    keys = XKeys()
    set_pdf_embed_fonts(s, False)
    try:
        open_urdu_pages(s, keys, home)
        pdf = export_pdf(s, keys, os.path.join(home, "docs", "urdu-pages-no-fonts"))
        if not re.search(r"^Pages:\s+3$", poppler("pdfinfo", pdf), re.M):
            raise AssertionError("the export without fonts does not have 3 pages")
        if ink_at_the_top_right(pdf, 1) < 100:
            raise AssertionError("the export without fonts has no text drawn on its first page")
        expect(poppler("pdffonts", pdf).splitlines()[2:], [], "fonts listed by pdffonts")
        expect(poppler("pdftotext", pdf, "-").strip(), "", "text of a PDF without a text layer")
    finally:
        start_clean(s)
        set_pdf_embed_fonts(s, None)


@check
def closing_the_window_ends_the_program(s, home):
    # The request goes through the page's close guard, which lets a clean document close.
    expect(len(s.program_pids()), 1, "program running")
    s.run("window.__VARQEL__.invoke('plugin:window|close', {label: 'main'}); return true;")
    if not wait_until(lambda: not s.program_pids(), 10):
        raise AssertionError("the program did not end when its window closed")


def work_comes_back_after_the_program_is_killed(_shared_env, shared_home):
    # A profile of its own: the shared one may hold a snapshot that earlier checks left, whose
    # recovery question would stand in front of the page.
    home = tempfile.mkdtemp(prefix="varqel-recovery-", dir=shared_home)
    env = profile_env(home)
    data = None
    first = Session(PROGRAM, env)
    try:
        wait_for_page(first)
        data = first.invoke("plugin:path|resolve_directory", {"directory": "AppLocalData"})["ok"]
        type_into_main_frame(first, "abc")
        typed = main_frame_text(first)
        time.sleep(35)
        for pid in first.program_pids():
            os.kill(pid, 9)
    finally:
        first.close()
    if not os.path.exists(os.path.join(data, "local-recovery.varqel.json")):
        raise AssertionError("no recovery snapshot after 35 s")
    second = Session(PROGRAM, env)
    try:
        wait_for_page(second)
        dismiss_message(XKeys(), "Recover document")  # the first button, Restore, is the default
        if not wait_until(lambda: second.command("GET", "/title") == "*Untitled - Varqel Multiplatform"):
            raise AssertionError(f"the title after restoring is {second.command('GET', '/title')!r}")
        expect(main_frame_text(second), typed, "restored text")
        start_clean(second)
    finally:
        second.close()


def a_normal_start_does_not_allow_automation(env):
    env = dict(env)
    del env["VARQEL_TEST_AUTOMATION"]
    try:
        Session(PROGRAM, env, start_timeout=15).close()
    except Exception:
        return
    raise AssertionError("WebKitWebDriver took control of a program started without the test switch")


# --- running ------------------------------------------------------------------------------

def close_what_a_failed_check_left_open(s):
    """A native panel or a dialog left open would stand in front of every later check."""
    keys = XKeys()
    for title in ("Save", "Open", "Add fonts", "Varqel"):
        if keys.window_shown(title) and keys.wait_for_window(title, 2):
            keys.key("Escape")
            time.sleep(0.5)
    try:
        for _ in range(3):
            s.run("document.activeElement?.dispatchEvent(new KeyboardEvent('keydown', "
                  "{key: 'Escape', bubbles: true})); return true;")
    except Exception:  # the page itself may be what failed
        pass


def session_still_running(session, env):
    """The session, or a new one on a freshly started program when the old one is gone (its web
    view ended): one lost program then fails one check, not every check after it."""
    try:
        session.run("return true;")
        return session
    except WebDriverError as error:
        if "invalid session id" not in str(error):
            return session
    print("note the program's session was lost; the checks go on in a newly started program")
    session.close()
    session = Session(PROGRAM, env)
    wait_for_page(session)
    return session


def run_checks(selected):
    home = tempfile.mkdtemp(prefix="varqel-desktop-e2e-")
    env = profile_env(home)
    passed = failed = 0
    session = None
    try:
        session = Session(PROGRAM, env)
        wait_for_page(session)
        for function in selected:
            try:
                function(session, home)
                print(f"ok   {function.__name__}")
                passed += 1
            except Exception:  # one failing check does not stop the others
                print(f"FAIL {function.__name__}\n" + traceback.format_exc())
                failed += 1
                close_what_a_failed_check_left_open(session)
                session = session_still_running(session, env)
    except Exception:
        print("FAIL starting the program under WebKitWebDriver\n" + traceback.format_exc())
        failed += max(1, len(selected) - passed - failed)
    finally:
        if session:
            session.close()
    if selected and "-k" not in sys.argv:
        try:
            a_normal_start_does_not_allow_automation(env)
            print("ok   a_normal_start_does_not_allow_automation")
            passed += 1
        except Exception:
            print("FAIL a_normal_start_does_not_allow_automation\n" + traceback.format_exc())
            failed += 1
        try:
            work_comes_back_after_the_program_is_killed(env, home)
            print("ok   work_comes_back_after_the_program_is_killed")
            passed += 1
        except Exception:
            print("FAIL work_comes_back_after_the_program_is_killed\n" + traceback.format_exc())
            failed += 1
    shutil.rmtree(home, ignore_errors=True)
    return passed, failed


def load_check_modules():
    """The checks of each feature live in their own <feature>_checks.py beside this file and
    register themselves with this module's @check."""
    sys.modules.setdefault("desktop_e2e", sys.modules[__name__])
    for path in sorted(glob.glob(os.path.join(os.path.dirname(os.path.abspath(__file__)), "*_checks.py"))):
        importlib.import_module(os.path.splitext(os.path.basename(path))[0])
    # Closing the window ends the session that every other check shares: it goes last.
    checks.sort(key=lambda function: function is closing_the_window_ends_the_program)


def selected_checks():
    """`-k text` runs only the checks whose names contain the text (`a|b`: either), in their order."""
    if "-k" not in sys.argv:
        return checks
    wanted = sys.argv[sys.argv.index("-k") + 1].split("|")
    return [function for function in checks if any(text in function.__name__ for text in wanted)]


def main():
    load_check_modules()
    if not os.access(PROGRAM, os.X_OK):
        print(f"FAIL the program {PROGRAM} is not built")
        print("0 passed, 1 failed")
        return 1
    if "--renders-only" in sys.argv:
        passed, failed = run_checks([])
        passed += 1 if failed == 0 else 0
        print(("ok  " if failed == 0 else "FAIL") + " renders with no network and no UI files on disk")
    else:
        passed, failed = run_checks(selected_checks())
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
