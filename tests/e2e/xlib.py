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
_xlib.XkbLockGroup.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_uint]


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
_USE_CORE_KEYBOARD = 0x100  # XkbUseCoreKbd
_RUSSIAN_GROUP = 1  # the second group, counted from 0
# The Russian letters on the keys where a Russian keyboard has them (ЙЦУКЕН), named by the
# Latin keysym of the key: each key then holds its Latin letter in the first group and its
# Russian one, small and capital, in the second.
_RUSSIAN_KEYS = {
    "grave": "ё", "q": "й", "w": "ц", "e": "у", "r": "к", "t": "е", "y": "н", "u": "г",
    "i": "ш", "o": "щ", "p": "з", "bracketleft": "х", "bracketright": "ъ", "a": "ф",
    "s": "ы", "d": "в", "f": "а", "g": "п", "h": "р", "j": "о", "k": "л", "l": "д",
    "semicolon": "ж", "apostrophe": "э", "z": "я", "x": "ч", "c": "с", "v": "м", "b": "и",
    "n": "т", "m": "ь", "comma": "б", "period": "ю",
}
_LATIN_KEYSYMS = {"grave": 0x60, "bracketleft": 0x5B, "bracketright": 0x5D,
                  "semicolon": 0x3B, "apostrophe": 0x27, "comma": 0x2C, "period": 0x2E}
# The keysyms of the Cyrillic letters: ё and Ё apart, the others from а (0x6C1) on in the
# order of KOI8-R, capitals 0x20 above.
_KOI8_ORDER = "юабцдефгхийклмнопярстужвьызшэщчъ"


def _cyrillic_keysyms(letter):
    if letter == "ё":
        return 0x6A3, 0x6B3
    small = 0x6C0 + _KOI8_ORDER.index(letter)
    return small, small + 0x20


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


def use_russian_keyboard(display):
    """Makes the keyboard a Russian one, for good: the Russian letters in the second group of
    the letter keys, where a Russian keyboard has them, the Latin ones in the first, and the
    Russian group in use, as a player has it who switched to the Russian layout.

    The letters are in the keymap before the program starts, so nothing changes while it
    runs: xdotool would otherwise bind a missing letter to a spare key for a moment, and a
    program that reads the changed keymap only after xdotool has put it back sees a key
    without a letter. Wine needs the letters on the keys of a real layout: it gives each key
    a virtual-key code by its place on the keyboard, and runs out of codes for more than a
    few keys beyond the layout. The Russian group stays in use: xdotool switches to the group
    of a letter around its key, and Qt may then read the key in the group before. The keys
    the tests press besides letters (digits, Return, Escape, the keypad) are the same in
    both groups. The server must run with -noreset, or the keymap goes back to its default
    when the last client leaves.
    """
    with _connection(display) as connection:
        low, high = ctypes.c_int(), ctypes.c_int()
        _xlib.XDisplayKeycodes(connection, ctypes.byref(low), ctypes.byref(high))
        count = high.value - low.value + 1
        per_key = ctypes.c_int()
        mapping = _xlib.XGetKeyboardMapping(connection, low.value, count, ctypes.byref(per_key))
        latin = {(_LATIN_KEYSYMS.get(name) or ord(name)): letter
                 for name, letter in _RUSSIAN_KEYS.items()}
        changes = []
        for index in range(count):
            first = mapping[index * per_key.value]
            if first in latin:
                symbols = [mapping[index * per_key.value + level] for level in range(2)]
                changes.append((low.value + index, symbols + list(_cyrillic_keysyms(latin[first]))))
        _xlib.XFree(mapping)
        if len(changes) != len(_RUSSIAN_KEYS):
            raise RuntimeError("found %d of the %d keys of the Russian letters" % (
                len(changes), len(_RUSSIAN_KEYS)))
        for keycode, symbols in changes:
            row = (ctypes.c_ulong * len(symbols))(*symbols)
            _xlib.XChangeKeyboardMapping(connection, keycode, len(symbols), row, 1)
        _xlib.XkbLockGroup(connection, _USE_CORE_KEYBOARD, _RUSSIAN_GROUP)
