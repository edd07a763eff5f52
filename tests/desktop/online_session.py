"""Runs inside the online checks' mount namespace: starts the program copy in the folder given
and plays one scenario, printing what it saw as one JSON line.
  update: Help ▸ Update…, then Download; what the dialog showed and what xdg-open got.
  words:  Tools ▸ Send My Words…, Yes; the toast and the program's process id."""
import json
import os
import sys
import time

from desktop_e2e import dismiss_message, profile_env, wait_for_page, wait_until
from menu_checks import choose
from webdriver import Session
from xkeys import XKeys

folder, scenario = sys.argv[1], sys.argv[2]
stub = os.path.join(folder, "bin")
os.makedirs(stub)
opened = os.path.join(folder, "opened.json")
with open(os.path.join(stub, "xdg-open"), "w") as script:
    script.write(f"#!{sys.executable}\nimport json, sys\njson.dump(sys.argv[1:], open({opened!r}, 'w'))\n")
os.chmod(os.path.join(stub, "xdg-open"), 0o755)

home = os.path.join(folder, "home")
os.makedirs(home)
env = profile_env(home, XDG_CONFIG_HOME=os.path.join(home, "config"), PATH=stub + ":" + os.environ["PATH"])


def update(session):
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
    return {
        "system": next(line for line in shown if line.startswith("This computer")),
        "newer": next((line for line in shown if line.startswith("A newer version")), None),
        "download": next((line for line in shown if line.startswith("Download:")), None),
        "source": next((line.split("Change it in")[0] for line in shown if line.startswith("Update address")), None),
        "opened": json.load(open(opened)) if os.path.exists(opened) else None,
    }


def words(session):
    choose(session, "Tools", "Send My Words…")
    dismiss_message(XKeys())  # Yes is the first button and the default
    toast = "return document.querySelector('.app-toast')?.textContent ?? '';"
    if not wait_until(lambda: session.run(toast).startswith("Thank you"), 40):
        raise SystemExit(f"no thanks; the toast is {session.run(toast)!r}")
    return {"toast": session.run(toast), "pid": session.program_pids()[0]}


session = Session(os.path.join(folder, "varqel"), env)
try:
    wait_for_page(session)
    print(json.dumps({"update": update, "words": words}[scenario](session)))
finally:
    session.close()
