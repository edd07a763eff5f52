"""Going online from the desktop program against a local HTTPS server: Help ▸ Update… and
Tools ▸ Send My Words…. The program is a copy in a folder of its own (its settings file names
the server with http://, which it must upgrade; its word lists lie beside it) and runs in a
private mount namespace where the system's trusted roots also hold the test's authority, so
nothing outside the test ever trusts it. A stub xdg-open records what it is given."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

from desktop_e2e import PROGRAM, check, expect

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(os.path.dirname(HERE), "update", "https_fixture.py")
SYSTEM_ROOTS = "/etc/ssl/certs/ca-certificates.crt"


def run_scenario(scenario, settings, files=None):
    """Runs online_session.py's scenario on a program copy; answers what it saw, the server's
    port and the requests the server received."""
    if os.geteuid() != 0:
        raise AssertionError("this check needs root for its private mount namespace")
    server = subprocess.Popen([sys.executable, FIXTURE], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    feed = json.loads(server.stdout.readline())
    folder = tempfile.mkdtemp(prefix="varqel-online-")
    try:
        shutil.copy2(PROGRAM, os.path.join(folder, "varqel"))
        port = feed["port"]
        with open(os.path.join(folder, "VarqelMultiplatform.ini"), "w", newline="") as ini:
            ini.write(settings.format(port=port))
        for name, text in (files or {}).items():
            with open(os.path.join(folder, name), "w", newline="") as file:
                file.write(text)
        with open(SYSTEM_ROOTS) as system, open(feed["ca"]) as test_ca, \
                open(os.path.join(folder, "roots.pem"), "w") as roots:
            roots.write(system.read() + "\n" + test_ca.read())
        run = subprocess.run(
            ["unshare", "--mount", "--propagation", "private", "--", "sh", "-c",
             f'mount --bind "$0/roots.pem" {SYSTEM_ROOTS} && exec "$1" "$2" "$0" "$3"',
             folder, sys.executable, os.path.join(HERE, "online_session.py"), scenario],
            capture_output=True, text=True, timeout=180)
        if run.returncode != 0:
            raise AssertionError(f"the session failed:\n{run.stdout}\n{run.stderr}")
        seen = json.loads(run.stdout.strip().splitlines()[-1])
        return seen, port, [json.loads(line) for line in open(feed["log"])]
    finally:
        server.stdin.close()
        server.wait(timeout=20)
        shutil.rmtree(folder, ignore_errors=True)


@check
def update_dialog_reads_the_feed_through_the_host_and_opens_the_download(s, home):
    seen, port, requested = run_scenario("update", "[Update]\r\nUpdateUrl=http://127.0.0.1:{port}/feed.json\r\n")
    pretty_name = next(line.split("=", 1)[1].strip().strip('"') for line in open("/etc/os-release")
                       if line.startswith("PRETTY_NAME="))
    expect(seen["system"], f"This computer: {pretty_name} · app", "system line")
    expect(seen["newer"], "A newer version, 4.0.13, is available.", "newer line")
    expect(seen["download"], "Download: varqel.AppImage · varqel.AppImage", "download line")
    expect(seen["source"], f"Update address: http://127.0.0.1:{port}/feed.json", "source line")
    expect(seen["opened"], [f"https://127.0.0.1:{port}/varqel.AppImage"], "xdg-open's arguments")
    expect([r["path"] for r in requested], ["/feed.json"], "requests the feed server saw")
    expect(requested[0]["headers"]["User-Agent"], "VarqelMultiplatform/4.0.12", "User-Agent")


@check
def send_my_words_asks_then_posts_the_urdu_lists_that_hold_words(s, home):
    seen, port, requested = run_scenario(
        "words", "[Words]\r\nWordsUploadUrl=http://127.0.0.1:{port}/record\r\n",
        {"fale.txt": "likhna\r\n", "english.txt": "hello\r\n"})
    expect(seen["toast"], "Thank you! fale.txt sent.", "toast")
    posts = [r for r in requested if r["method"] == "POST"]
    expect([r["path"] for r in posts], ["/record"], "POSTs the server saw")
    boundary = f"----VarqelWords{seen['pid']}"
    expect(posts[0]["headers"]["Content-Type"], f"multipart/form-data; boundary={boundary}", "Content-Type")
    expect(posts[0]["body"], f'--{boundary}\r\nContent-Disposition: form-data; name="file"; filename="fale.txt"\r\n'
                             f"Content-Type: text/plain; charset=utf-8\r\n\r\nlikhna\r\n\r\n--{boundary}--\r\n", "body")
