"""What the command-line X tools cannot do for the tests, done through libX11: a connection
of its own for each task, and the close that a window manager asks for."""

import contextlib
import ctypes

libx11 = ctypes.cdll.LoadLibrary("libX11.so.6")
libx11.XOpenDisplay.restype = ctypes.c_void_p
libx11.XOpenDisplay.argtypes = [ctypes.c_char_p]
libx11.XCloseDisplay.argtypes = [ctypes.c_void_p]
libx11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
libx11.XInternAtom.restype = ctypes.c_ulong
libx11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
libx11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                              ctypes.c_void_p]
libx11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                    ctypes.POINTER(ctypes.c_int)]
libx11.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
libx11.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                       ctypes.POINTER(ctypes.c_int)]
libx11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                          ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
libx11.XFree.argtypes = [ctypes.c_void_p]
libx11.XkbLockGroup.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_uint]


class _ModifierKeymap(ctypes.Structure):
    _fields_ = [("max_keypermod", ctypes.c_int), ("modifiermap", ctypes.POINTER(ctypes.c_ubyte))]


libx11.XGetModifierMapping.restype = ctypes.POINTER(_ModifierKeymap)
libx11.XGetModifierMapping.argtypes = [ctypes.c_void_p]
libx11.XFreeModifiermap.argtypes = [ctypes.POINTER(_ModifierKeymap)]


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5),
                ("pad", ctypes.c_long * 24)]  # room for the whole XEvent union


_CLIENT_MESSAGE = 33


@contextlib.contextmanager
def opened(display):
    """A connection to display, flushed and closed at the end."""
    connection = libx11.XOpenDisplay(display.encode())
    if not connection:
        raise RuntimeError("cannot open display " + display)
    try:
        yield connection
        libx11.XSync(connection, 0)
    finally:
        libx11.XCloseDisplay(connection)


def request_close(display, window):
    """What a window manager sends when its close box is clicked: WM_DELETE_WINDOW."""
    with opened(display) as connection:
        event = _ClientMessage()
        event.type = _CLIENT_MESSAGE
        event.window = window
        event.message_type = libx11.XInternAtom(connection, b"WM_PROTOCOLS", 0)
        event.format = 32
        event.data[0] = libx11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
        event.data[1] = 0  # CurrentTime
        if not libx11.XSendEvent(connection, window, 0, 0, ctypes.byref(event)):
            raise RuntimeError("XSendEvent failed")
