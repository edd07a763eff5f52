#!/usr/bin/python3
"""Picks every file of a folder in the program's several-files panel and confirms it, through
the accessibility bus (AT-SPI): typed keys cannot select several files, since where the panel's
focus is when they arrive is not known. Runs under Debian's own python3 (GObject bindings).
    panel_pick.py TITLE FOLDER
One step a call, so the caller can send the keys a step needs and call again. Exit status:
0 picked and confirmed; 1 nothing to do yet (no panel, or the folder is still being listed);
2 press Ctrl+L (the location field is hidden); 3 press Return (the folder's path is in the field);
4 press Ctrl+A (the folder is listed and its list has the focus)."""
import os
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

PICKED, WAIT, SHOW_LOCATION, CONFIRM_LOCATION, SELECT_ALL = 0, 1, 2, 3, 4


def descendants(node, depth=0):
    if node is None or depth > 20:
        return
    yield node
    for i in range(node.get_child_count()):
        yield from descendants(node.get_child_at_index(i), depth + 1)


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def showing_panel(title):
    desktop = Atspi.get_desktop(0)
    for a in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(a)
        for w in range(app.get_child_count() if app else 0):
            window = app.get_child_at_index(w)
            if window is not None and window.get_name() == title and showing(window):
                return window
    return None


def first(panel, role, name=None):
    for node in descendants(panel):
        if node.get_role() == role and showing(node) and (name is None or node.get_name() == name):
            return node
    return None


def listed_names(table):
    return {node.get_name() for node in descendants(table) if node.get_role() == Atspi.Role.TABLE_CELL}


def pick(title, folder):
    panel = showing_panel(title)
    table = panel and first(panel, Atspi.Role.TABLE, "Files")
    if table is None:
        return WAIT
    files = os.listdir(folder)
    if set(files) <= listed_names(table):
        # The list's accessible does not select all by itself (it says no): the keys do it,
        # once the list holds the focus. Table and action are asked of the accessible directly.
        if len(table.get_selected_rows()) == len(files):
            button = first(panel, Atspi.Role.PUSH_BUTTON, "Open")
            if button is None:
                return WAIT
            button.do_action(0)
            return PICKED
        table.grab_focus()
        return SELECT_ALL
    location = first(panel, Atspi.Role.TEXT)
    if location is None:
        return SHOW_LOCATION
    wanted = folder.rstrip("/") + "/"
    if location.get_text(0, -1) != wanted:
        location.set_text_contents(wanted)
        location.grab_focus()
    return CONFIRM_LOCATION


if __name__ == "__main__":
    sys.exit(pick(sys.argv[1], sys.argv[2]))
