"""Keys for the program's native windows (save and open panels, message boxes), which
WebDriver cannot reach: finds a top-level window by its title, focuses it and types into it
through the X test extension."""
import ctypes
import time

_x11 = ctypes.CDLL("libX11.so.6")
_xtst = ctypes.CDLL("libXtst.so.6")
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XDefaultRootWindow.restype = ctypes.c_ulong
_x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                            ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)), ctypes.POINTER(ctypes.c_uint)]
_x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
_x11.XFree.argtypes = [ctypes.c_void_p]
_x11.XRaiseWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
_x11.XStringToKeysym.restype = ctypes.c_ulong
_x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
_x11.XKeysymToKeycode.restype = ctypes.c_ubyte
_x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_x11.XKeycodeToKeysym.restype = ctypes.c_ulong
_x11.XKeycodeToKeysym.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int]
_x11.XFlush.argtypes = [ctypes.c_void_p]
_x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]


class _WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


_IS_VIEWABLE = 2
_xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

# Xlib's default error handler ends the process; a window that closes while it is being
# listed (a message box just dismissed) would otherwise end the whole test run.
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_ignore_x_errors = _ERROR_HANDLER(lambda display, event: 0)
_x11.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
_x11.XSetErrorHandler.restype = ctypes.c_void_p
_x11.XSetErrorHandler(_ignore_x_errors)

_KEYSYM_NAMES = {"/": "slash", ".": "period", "-": "minus", "_": "underscore", " ": "space", "\n": "Return"}


class XKeys:
    def __init__(self):
        self.display = _x11.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("cannot open the X display")

    def _titles(self):
        root = _x11.XDefaultRootWindow(self.display)
        parent, root_out = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        _x11.XQueryTree(self.display, root, ctypes.byref(root_out), ctypes.byref(parent), ctypes.byref(children),
                        ctypes.byref(count))
        windows = [children[i] for i in range(count.value)]
        if children:
            _x11.XFree(children)
        for window in windows:
            # A panel is listed from the moment it is made, before it is shown, and after it has
            # been hidden; focus set on it then fails quietly and the keys go to the main window.
            attributes = _WindowAttributes()
            if not _x11.XGetWindowAttributes(self.display, window, ctypes.byref(attributes)) \
                    or attributes.map_state != _IS_VIEWABLE:
                continue
            name = ctypes.c_char_p()
            if _x11.XFetchName(self.display, window, ctypes.byref(name)) and name.value is not None:
                yield window, name.value.decode(errors="replace")

    def wait_for_window(self, title, seconds=10):
        """Focuses the newest top-level window with this title; False when none shows up."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            found = [window for window, name in self._titles() if name == title]
            if found:
                time.sleep(0.5)  # let it map and take its default focus inside
                _x11.XRaiseWindow(self.display, found[-1])
                _x11.XSetInputFocus(self.display, found[-1], 2, 0)
                _x11.XFlush(self.display)
                time.sleep(0.2)
                return True
            time.sleep(0.1)
        return False

    def shown_titles(self):
        return [name for _, name in self._titles()]

    def window_shown(self, title):
        return any(name == title for _, name in self._titles())

    def _press(self, keysym_name, *modifiers):
        keysym = _x11.XStringToKeysym(keysym_name.encode())
        code = _x11.XKeysymToKeycode(self.display, keysym)
        held = [_x11.XKeysymToKeycode(self.display, _x11.XStringToKeysym(m.encode())) for m in modifiers]
        if _x11.XKeycodeToKeysym(self.display, code, 0) != keysym:
            held.append(_x11.XKeysymToKeycode(self.display, _x11.XStringToKeysym(b"Shift_L")))
        for m in held:
            _xtst.XTestFakeKeyEvent(self.display, m, True, 0)
        _xtst.XTestFakeKeyEvent(self.display, code, True, 0)
        _xtst.XTestFakeKeyEvent(self.display, code, False, 0)
        for m in reversed(held):
            _xtst.XTestFakeKeyEvent(self.display, m, False, 0)
        _x11.XFlush(self.display)
        time.sleep(0.03)

    def key(self, name, *modifiers):
        """A named key ("Return", "Escape", "a") with modifiers such as "Control_L"."""
        self._press(name, *modifiers)

    def type(self, text):
        for char in text:
            self._press(_KEYSYM_NAMES.get(char, char))
