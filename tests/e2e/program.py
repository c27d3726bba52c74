"""The program under test and how it is started: the Linux build itself, or the Windows build
under wine. Everything else in the tests is the same for both; each difference here says why
the platforms differ.
"""

import os
import subprocess

import wine as winelib
from xsession import die_with_parent


def player_locale():
    """A Russian UTF-8 locale when the system has one, as the game's players use."""
    available = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    for name in available:
        if name.lower().replace("-", "") in ("ru_ru.utf8",):
            return name
    return "C.UTF-8"


class NativeProgram:
    """The Linux build: a Qt program, a client of the X server itself."""

    draws_frames = False  # with no window manager a window is its client area and menu bar
    windows_build = False

    def __init__(self, path, scratch):
        self.path = path
        # The game takes the decimal separator from the locale it runs in.
        self.decimal_separator = "," if player_locale().lower().startswith("ru") else "."

    def open_display(self, display):
        """Called for each new X display before the program is started on it."""

    def close_display(self):
        """Called once the tests on a display are done."""

    @staticmethod
    def is_popup(window):
        # Qt shows its menus and tooltips as override-redirect windows, which no window
        # manager frames; its other windows are left to one.
        return window.override_redirect

    @staticmethod
    def close_box(desktop, window):
        # The window manager's close box asks the program to close its window.
        desktop.request_close(window)

    def start(self, directory, log, display_env, path=None):
        """Starts the program, or the copy of it at path, in directory; output to log."""
        runtime = os.path.join(directory, ".runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        locale = player_locale()
        env = dict(display_env, LC_ALL=locale, LANG=locale, QT_QPA_PLATFORM="xcb",
                   XDG_RUNTIME_DIR=runtime)
        return _popen([path or self.path], directory, env, log)


class WineProgram:
    """The Windows build, tsvetogad.exe, under wine64 in a prefix of its own."""

    # Wine is told to leave the windows unmanaged (no window manager runs), and then draws
    # their frames and title bars itself, inside the X window, as Windows does.
    draws_frames = True
    windows_build = True
    decimal_separator = ","  # the Russian regional settings that the locale gives wine

    def __init__(self, path, scratch):
        self.path = path
        self.wine = winelib.Wine(os.path.join(scratch, "wine"))
        self._made = False
        self.display = None

    def open_display(self, display):
        if not self._made:
            self.wine.make(display)
            self._made = True
        self.wine.start_server(display)
        self.display = display

    def close_display(self):
        self.wine.stop_server()
        self.display = None

    @staticmethod
    def is_popup(window):
        # Unmanaged, every window of wine is override-redirect; of them, only the menus have
        # no title.
        return not window.title

    @staticmethod
    def close_box(desktop, window):
        # The close box that wine draws at the right of the title bar, as on Windows: 16
        # pixels wide and 14 high, 2 inside the frame of 3 or 4 pixels.
        desktop.click(window.x + window.width - 13, window.y + 12)

    def start(self, directory, log, display_env, path=None):
        """Path may be a Windows path inside the prefix, such as an installed copy."""
        env = dict(display_env, **self.wine.environment(self.display))
        return _popen([winelib.LOADER, path or self.path], directory, env, log)


def _popen(command, directory, env, log):
    # The current directory is where BestRes.dat lands.
    return subprocess.Popen(command, cwd=directory, env=env, stdout=log,
                            stderr=subprocess.STDOUT, preexec_fn=die_with_parent)


def program_for(path, scratch):
    """The Windows build by its file name, any other program as a Linux one."""
    kind = WineProgram if path.lower().endswith(".exe") else NativeProgram
    return kind(path, scratch)
