#!/usr/bin/python3
"""Prints the text of the program's open message box, read through the accessibility bus
(AT-SPI): WebDriver cannot see native windows, and X gives only their titles. Runs under
Debian's own python3, which has the GObject bindings.
    message_text.py"""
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


def message_text():
    """The labels of the open message box: a window in the alert role, else (for toolkits
    that give message boxes the plain dialog role) the last dialog that is showing."""
    desktop = Atspi.get_desktop(0)
    alerts, dialogs = [], []
    for a in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(a)
        for w in range(app.get_child_count() if app else 0):
            window = app.get_child_at_index(w)
            if window is None:
                continue
            if window.get_role() == Atspi.Role.ALERT:
                alerts.append(window)
            elif window.get_role() == Atspi.Role.DIALOG:
                dialogs.append(window)
    # Panels and boxes closed earlier can linger on the bus without text: take the first that has some.
    for window in alerts + dialogs[::-1]:
        labels = texts_under(window)
        if labels and window.get_state_set().contains(Atspi.StateType.SHOWING):
            return "\n\n".join(labels)
    return None


if __name__ == "__main__":
    text = message_text()
    if text is None:
        sys.exit(1)
    print(text)
