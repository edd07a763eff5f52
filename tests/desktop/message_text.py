#!/usr/bin/python3
"""Prints the text of a native message box, found by its window title through the
accessibility bus (AT-SPI): WebDriver cannot see native windows, and X gives only titles.
Runs under Debian's own python3, which has the GObject bindings.
    message_text.py TITLE"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def texts_under(node, depth=0):
    if node is None or depth > 12:
        return []
    found = []
    if node.get_role() == Atspi.Role.LABEL and node.get_name():
        found.append(node.get_name())
    for i in range(node.get_child_count()):
        found += texts_under(node.get_child_at_index(i), depth + 1)
    return found


def message_text(title):
    desktop = Atspi.get_desktop(0)
    for a in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(a)
        for w in range(app.get_child_count() if app else 0):
            window = app.get_child_at_index(w)
            if window is not None and window.get_name() == title:
                return "\n\n".join(texts_under(window))
    return None


if __name__ == "__main__":
    text = message_text(sys.argv[1])
    if text is None:
        sys.exit(1)
    print(text)
