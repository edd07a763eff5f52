"""Runs inside the update check's mount namespace: starts the program copy in the folder given,
opens Help ▸ Update…, presses Download, and prints what the dialog showed and what xdg-open got
as one JSON line."""
import json
import os
import sys
import time

from desktop_e2e import wait_for_page, wait_until
from menu_checks import choose
from webdriver import Session

folder = sys.argv[1]
stub = os.path.join(folder, "bin")
os.makedirs(stub)
opened = os.path.join(folder, "opened.json")
with open(os.path.join(stub, "xdg-open"), "w") as script:
    script.write(f"#!{sys.executable}\nimport json, sys\njson.dump(sys.argv[1:], open({opened!r}, 'w'))\n")
os.chmod(os.path.join(stub, "xdg-open"), 0o755)

home = os.path.join(folder, "home")
os.makedirs(home)
env = dict(os.environ, HOME=home, TMPDIR=home, XDG_DATA_HOME=os.path.join(home, "data"),
           XDG_CONFIG_HOME=os.path.join(home, "config"), PATH=stub + ":" + os.environ["PATH"],
           VARQEL_TEST_AUTOMATION="1")
session = Session(os.path.join(folder, "varqel"), env)
try:
    wait_for_page(session)
    choose(session, "Help", "Update…")
    lines = """return [...document.querySelectorAll('[data-testid=update-dialog] p')].map(p => p.textContent);"""
    if not wait_until(lambda: any(line.startswith("This computer") for line in session.run(lines)), 40):
        raise SystemExit(f"no result in the dialog: {session.run(lines)}")
    shown = session.run(lines)
    button = session.run("""return [...document.querySelectorAll('[data-testid=update-dialog] button')]
        .find(b => b.textContent.startsWith('Download '));""")
    session.command("POST", f"/element/{list(button.values())[0]}/click", {})
    wait_until(lambda: os.path.exists(opened), 10)
    time.sleep(0.2)
    print(json.dumps({
        "system": next(line for line in shown if line.startswith("This computer")),
        "newer": next((line for line in shown if line.startswith("A newer version")), None),
        "download": next((line for line in shown if line.startswith("Download:")), None),
        "source": next((line.split("Change it in")[0] for line in shown if line.startswith("Update address")), None),
        "opened": json.load(open(opened)) if os.path.exists(opened) else None,
    }))
finally:
    session.close()
