"""The two things the command-line X tools cannot do for the tests, done through libX11."""

import contextlib
import ctypes

_xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
_xlib.XOpenDisplay.restype = ctypes.c_void_p
_xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
_xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
_xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_xlib.XInternAtom.restype = ctypes.c_ulong
_xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
_xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                             ctypes.c_void_p]
_xlib.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                   ctypes.POINTER(ctypes.c_int)]
_xlib.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
_xlib.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                      ctypes.POINTER(ctypes.c_int)]
_xlib.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                         ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
_xlib.XFree.argtypes = [ctypes.c_void_p]


class _ModifierKeymap(ctypes.Structure):
    _fields_ = [("max_keypermod", ctypes.c_int), ("modifiermap", ctypes.POINTER(ctypes.c_ubyte))]


_xlib.XGetModifierMapping.restype = ctypes.POINTER(_ModifierKeymap)
_xlib.XGetModifierMapping.argtypes = [ctypes.c_void_p]
_xlib.XFreeModifiermap.argtypes = [ctypes.POINTER(_ModifierKeymap)]


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5),
                ("pad", ctypes.c_long * 24)]  # room for the whole XEvent union


_CLIENT_MESSAGE = 33
_VENDOR_KEYSYMS = 0x10080000  # XF86 keys: volume, mail, browser and the like
# The Cyrillic letters as keysyms, each small letter with its capital: ё, then ю to ъ.
_CYRILLIC = [(0x6A3, 0x6B3)] + [(low, low + 0x20) for low in range(0x6C0, 0x6E0)]


@contextlib.contextmanager
def _connection(display):
    connection = _xlib.XOpenDisplay(display.encode())
    if not connection:
        raise RuntimeError("cannot open display " + display)
    try:
        yield connection
        _xlib.XSync(connection, 0)
    finally:
        _xlib.XCloseDisplay(connection)


def request_close(display, window):
    """What a window manager sends when its close box is clicked: WM_DELETE_WINDOW."""
    with _connection(display) as connection:
        event = _ClientMessage()
        event.type = _CLIENT_MESSAGE
        event.window = window
        event.message_type = _xlib.XInternAtom(connection, b"WM_PROTOCOLS", 0)
        event.format = 32
        event.data[0] = _xlib.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
        event.data[1] = 0  # CurrentTime
        if not _xlib.XSendEvent(connection, window, 0, 0, ctypes.byref(event)):
            raise RuntimeError("XSendEvent failed")


def add_cyrillic_letters(display):
    """Puts the Cyrillic letters on keys that the tests never use, for good.

    xdotool types a letter missing from the keymap by binding it to a spare key for a
    moment; a program that reads the changed keymap only after xdotool has put it back
    sees a key without a letter. With the letters in the keymap before the program
    starts, nothing changes while it runs. The server must run with -noreset, or the
    keymap goes back to its default when the last client leaves.
    """
    with _connection(display) as connection:
        low, high = ctypes.c_int(), ctypes.c_int()
        _xlib.XDisplayKeycodes(connection, ctypes.byref(low), ctypes.byref(high))
        count = high.value - low.value + 1
        per_key = ctypes.c_int()
        mapping = _xlib.XGetKeyboardMapping(connection, low.value, count, ctypes.byref(per_key))
        modifiers = _xlib.XGetModifierMapping(connection)
        modifier_keys = {modifiers.contents.modifiermap[i]
                         for i in range(8 * modifiers.contents.max_keypermod)}
        _xlib.XFreeModifiermap(modifiers)
        free = []
        for index in range(count):
            symbols = [mapping[index * per_key.value + level] for level in range(per_key.value)]
            keycode = low.value + index
            if keycode in modifier_keys:
                continue
            if all(s == 0 or s & 0xFFFF0000 == _VENDOR_KEYSYMS for s in symbols):
                free.append(keycode)
        _xlib.XFree(mapping)
        if len(free) < len(_CYRILLIC):
            raise RuntimeError("only %d keys free for %d letters" % (len(free), len(_CYRILLIC)))
        for keycode, (small, capital) in zip(free, _CYRILLIC):
            _xlib.XChangeKeyboardMapping(connection, keycode, 2,
                                         (ctypes.c_ulong * 2)(small, capital), 1)
