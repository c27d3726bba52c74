"""The keyboard of a player who has switched to the Russian layout.

Keys are pressed by their place on the keyboard (XTEST), in the group that is locked, as a
real keyboard sends them: every event of a key carries the same group. xdotool instead
locks the group in which it found each key around that key alone, and finds a key such as
Alt, Return, a digit or a space in the Latin group. A program busy for a moment then reads
a run of events in one go, and wine reads a letter in the group of the last event it read:
Alt+Ф arrived as Alt+A and opened no menu, and a name typed before Return could end in a
Latin letter.
"""

import collections
import ctypes
import time

from xlib import libx11, opened

_xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")
_xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                    ctypes.c_ulong]
libx11.XStringToKeysym.restype = ctypes.c_ulong
libx11.XStringToKeysym.argtypes = [ctypes.c_char_p]
libx11.XKeysymToKeycode.restype = ctypes.c_ubyte
libx11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
libx11.XkbLockModifiers.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_uint,
                                    ctypes.c_uint]


class _XkbState(ctypes.Structure):
    _fields_ = [("group", ctypes.c_ubyte), ("locked_group", ctypes.c_ubyte),
                ("base_group", ctypes.c_ushort), ("latched_group", ctypes.c_ushort),
                ("mods", ctypes.c_ubyte), ("base_mods", ctypes.c_ubyte),
                ("latched_mods", ctypes.c_ubyte), ("locked_mods", ctypes.c_ubyte),
                ("compat_state", ctypes.c_ubyte), ("grab_mods", ctypes.c_ubyte),
                ("compat_grab_mods", ctypes.c_ubyte), ("lookup_mods", ctypes.c_ubyte),
                ("compat_lookup_mods", ctypes.c_ubyte), ("ptr_buttons", ctypes.c_ushort)]


libx11.XkbGetState.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.POINTER(_XkbState)]

_USE_CORE_KEYBOARD = 0x100  # XkbUseCoreKbd
LATIN_GROUP, RUSSIAN_GROUP = 0, 1  # the groups, counted from 0
_KEYPAD = range(0xFF80, 0xFFBE)  # XK_KP_Space to XK_KP_9
_MODIFIERS = {"alt": "Alt_L", "ctrl": "Control_L", "control": "Control_L",
              "shift": "Shift_L", "super": "Super_L"}


def modifier_key(name):
    """The key that a modifier of a chord ("alt", "ctrl") names."""
    return _MODIFIERS.get(name.lower(), name)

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


def _keysym_of_character(character):
    small = character.lower()
    if small == "ё" or small in _KOI8_ORDER:
        keysyms = _cyrillic_keysyms(small)
        return keysyms[0] if character == small else keysyms[1]
    code = ord(character)
    return code if 0x20 <= code <= 0x7E or 0xA0 <= code <= 0xFF else 0x1000000 + code


def _keymap(connection):
    """Each keycode's first four keysyms: the two levels of the Latin group, then the two of
    the Russian group (NoSymbol, 0, where a key has one group only)."""
    low, high = ctypes.c_int(), ctypes.c_int()
    libx11.XDisplayKeycodes(connection, ctypes.byref(low), ctypes.byref(high))
    count = high.value - low.value + 1
    per_key = ctypes.c_int()
    mapping = libx11.XGetKeyboardMapping(connection, low.value, count, ctypes.byref(per_key))
    try:
        return {low.value + index: [mapping[index * per_key.value + column]
                                    for column in range(min(per_key.value, 4))]
                for index in range(count)}
    finally:
        libx11.XFree(mapping)


def use_russian_keyboard(display):
    """Makes the keyboard a Russian one, for good: the Russian letters in the second group of
    the letter keys, where a Russian keyboard has them, the Latin ones in the first, and the
    Russian group in use, as a player has it who switched to the Russian layout.

    The letters are in the keymap before the program starts, so nothing changes while it
    runs: a key bound to a missing letter for a moment is read without a letter by a program
    that reads the changed keymap only after it is put back. Wine needs the letters on the
    keys of a real layout: it gives each key a virtual-key code by its place on the keyboard,
    and runs out of codes for more than a few keys beyond the layout. The keys besides the
    letters have one group, which serves in either. The server must run with -noreset, or
    the keymap goes back to its default when the last client leaves.
    """
    with opened(display) as connection:
        latin = {(_LATIN_KEYSYMS.get(name) or ord(name)): letter
                 for name, letter in _RUSSIAN_KEYS.items()}
        changes = [(keycode, row[0:2] + list(_cyrillic_keysyms(latin[row[0]])))
                   for keycode, row in _keymap(connection).items() if row[0] in latin]
        if len(changes) != len(_RUSSIAN_KEYS):
            raise RuntimeError("found %d of the %d keys of the Russian letters" % (
                len(changes), len(_RUSSIAN_KEYS)))
        for keycode, symbols in changes:
            row = (ctypes.c_ulong * len(symbols))(*symbols)
            libx11.XChangeKeyboardMapping(connection, keycode, len(symbols), row, 1)
        libx11.XkbLockGroup(connection, _USE_CORE_KEYBOARD, RUSSIAN_GROUP)


# Where a symbol is on the keyboard: its key, whether Shift (or, on the keypad, NumLock)
# reaches it, the group it is in, and whether the key is on the keypad.
_Key = collections.namedtuple("_Key", "keycode second_level group keypad")


class Keyboard:
    """Presses keys on one display as its player would."""

    def __init__(self, display):
        self.display = display

    def key(self, *specs, delay=0.02):
        """Keys as xdotool names them ("Return", "shift+1", "alt+Cyrillic_ef"), pressed one
        after the other, each released before the next."""
        with opened(self.display) as connection:
            session = _Session(connection, delay)
            for spec in specs:
                *modifiers, name = spec.split("+")
                session.stroke([_MODIFIERS.get(m.lower(), m) for m in modifiers],
                               session.find_named(name))

    def type_text(self, text, delay=0.04):
        with opened(self.display) as connection:
            session = _Session(connection, delay)
            for character in text:
                session.stroke([], session.find(_keysym_of_character(character), character))

    def key_down(self, name):
        self._hold(name, True)

    def key_up(self, name):
        self._hold(name, False)

    def _hold(self, name, press):
        with opened(self.display) as connection:
            session = _Session(connection, 0)
            session.hold(session.find_named(name), press)


class _Session:
    def __init__(self, connection, delay):
        self.connection = connection
        self.delay = delay
        self.rows = _keymap(connection)
        self.num_lock = self._modifier_mask("Num_Lock")

    def _modifier_mask(self, name):
        keycode = libx11.XKeysymToKeycode(self.connection, libx11.XStringToKeysym(name.encode()))
        modmap = libx11.XGetModifierMapping(self.connection)
        try:
            per = modmap.contents.max_keypermod
            for modifier in range(8):
                if keycode and keycode in (modmap.contents.modifiermap[modifier * per + k]
                                           for k in range(per)):
                    return 1 << modifier
        finally:
            libx11.XFreeModifiermap(modmap)
        raise RuntimeError("no modifier holds " + name)

    def find_named(self, name):
        keysym = libx11.XStringToKeysym(name.encode())
        if not keysym:
            raise ValueError("no key is named %r" % name)
        return self.find(keysym, name)

    def find(self, keysym, what):
        """A key that gives keysym in the Russian group; failing that, one that gives it in
        the Latin group (a Latin letter, for which the player switches layouts)."""
        latin = None
        for keycode, row in self.rows.items():
            russian = row[2:4] if any(row[2:4]) else row[0:2]  # one group serves in both
            if keysym in russian:
                return _Key(keycode, russian.index(keysym) == 1, RUSSIAN_GROUP,
                            keysym in _KEYPAD)
            if latin is None and keysym in row[0:2]:
                latin = _Key(keycode, row.index(keysym) == 1, LATIN_GROUP, keysym in _KEYPAD)
        if latin is None:
            raise ValueError("no key gives %r" % what)
        return latin

    def _event(self, keycode, press):
        _xtst.XTestFakeKeyEvent(self.connection, keycode, press, 0)
        libx11.XSync(self.connection, 0)
        if self.delay:
            time.sleep(self.delay / 2)

    def _code(self, name):
        return self.find_named(name).keycode

    def _prepare(self, key):
        """Locks the group of the key, and on the keypad NumLock as its level asks."""
        state = _XkbState()
        libx11.XkbGetState(self.connection, _USE_CORE_KEYBOARD, ctypes.byref(state))
        if state.locked_group != key.group:
            libx11.XkbLockGroup(self.connection, _USE_CORE_KEYBOARD, key.group)
        if key.keypad and bool(state.locked_mods & self.num_lock) != key.second_level:
            libx11.XkbLockModifiers(self.connection, _USE_CORE_KEYBOARD, self.num_lock,
                                    self.num_lock if key.second_level else 0)
        libx11.XSync(self.connection, 0)

    def _restore(self, key):
        if key.group != RUSSIAN_GROUP:
            libx11.XkbLockGroup(self.connection, _USE_CORE_KEYBOARD, RUSSIAN_GROUP)
            libx11.XSync(self.connection, 0)

    def stroke(self, modifiers, key):
        self._prepare(key)
        held = [self._code(name) for name in modifiers]
        if key.second_level and not key.keypad and "Shift_L" not in modifiers:
            held.append(self._code("Shift_L"))
        for keycode in held:
            self._event(keycode, True)
        self._event(key.keycode, True)
        self._event(key.keycode, False)
        for keycode in reversed(held):
            self._event(keycode, False)
        self._restore(key)

    def hold(self, key, press):
        self._prepare(key)
        self._event(key.keycode, press)
        if not press:
            self._restore(key)
