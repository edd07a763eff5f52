#!/usr/bin/python3
"""Drives the program's file panels through the accessibility bus (AT-SPI), where typed keys
are not enough: they cannot select several files, and on a loaded machine a panel may not yet
hold the focus when they arrive. Runs under Debian's own python3 (GObject bindings).
    native_panel.py pick-all TITLE FOLDER   picks every file of FOLDER and confirms
    native_panel.py answer TITLE PATH       puts PATH in the panel's name or location field and confirms
    native_panel.py choose-colour TITLE NAME   picks the palette's swatch NAME in a colour chooser and confirms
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


def confirm(panel, names=("Save", "Open")):
    for name in names:
        button = first(panel, Atspi.Role.PUSH_BUTTON, name)
        if button is not None:
            # The accessible stands for its interfaces: the action is asked of it directly.
            button.do_action(0)
            return PICKED
    return WAIT


def answer(title, path):
    panel = showing_panel(title)
    if panel is None:
        return WAIT
    field = first(panel, Atspi.Role.TEXT)
    if field is None:
        return SHOW_LOCATION
    if field.get_text(0, -1) != path:
        field.set_text_contents(path)
    return confirm(panel)


def choose_colour(title, swatch_name):
    panel = showing_panel(title)
    swatch = panel and first(panel, Atspi.Role.RADIO_BUTTON, swatch_name)
    if swatch is None:
        return WAIT
    if not swatch.get_state_set().contains(Atspi.StateType.CHECKED):
        swatch.do_action(0)  # its first action selects it
        return WAIT
    return confirm(panel, ("Select",))


def pick_all(title, folder):
    panel = showing_panel(title)
    table = panel and first(panel, Atspi.Role.TABLE, "Files")
    if table is None:
        return WAIT
    files = os.listdir(folder)
    if set(files) <= listed_names(table):
        # The list's accessible does not select all by itself (it says no): the keys do it,
        # once the list holds the focus.
        if len(table.get_selected_rows()) == len(files):
            return confirm(panel)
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
    steps = {"pick-all": pick_all, "answer": answer, "choose-colour": choose_colour}
    sys.exit(steps[sys.argv[1]](sys.argv[2], sys.argv[3]))
