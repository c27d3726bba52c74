"""A private X server and the tools that act on it as a player would.

No window manager runs: windows have no frames, a window's geometry is its client
area, and keys go to the window that holds the input focus, which the tests set.
"""

import ctypes
import os
import re
import select
import signal
import subprocess
import time

import xlib
from keyboard import Keyboard, use_russian_keyboard
from screen import Shot

# Generous: a slow, busy build machine must never fail a test by being slow.
TIMEOUT = 30.0
POLL = 0.05
DOUBLE_CLICK_TIME = 0.6  # seconds: longer than either toolkit's
DOUBLE_CLICK_DISTANCE = 8  # pixels: farther than either toolkit's


def die_with_parent():
    """For a child process: end when the test process ends, also when it is killed."""
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


# Called when a wait runs out, to keep a picture of the screen; gives the picture's path.
# The test case that owns the screen sets it (gamecase.py).
picture_on_timeout = None


def wait_until(condition, what, timeout=TIMEOUT):
    """Polls until condition() gives a true value and returns it; fails after timeout, saying
    what it waited for (what, or what() to tell what it saw instead) and where the picture
    of the screen at that moment is."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            message = "timed out after %g s waiting for %s" % (
                timeout, what() if callable(what) else what)
            if picture_on_timeout:
                try:
                    message += "; the screen then: " + picture_on_timeout()
                except (OSError, subprocess.SubprocessError) as error:
                    message += "; no picture of the screen: %s" % error
            raise AssertionError(message)
        time.sleep(POLL)


class XServer:
    """Xvfb on a display number it picks itself, so parallel test runs never collide; with
    russian_keyboard, its keyboard is the Russian one that the player's-eye tests type on."""

    def __init__(self, log_path, russian_keyboard=True):
        readable, writable = os.pipe()
        self._log = open(log_path, "wb")
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(writable), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(writable,), stdout=self._log, stderr=subprocess.STDOUT,
            preexec_fn=die_with_parent)
        os.close(writable)
        number = b""
        deadline = time.monotonic() + TIMEOUT
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([readable], [], [], max(0.0, deadline - time.monotonic()))
            chunk = os.read(readable, 16) if ready else b""
            if not chunk:
                self.stop()
                raise RuntimeError("Xvfb did not report its display; see " + log_path)
            number += chunk
        os.close(readable)
        self.display = ":" + number.decode().strip()
        if russian_keyboard:
            use_russian_keyboard(self.display)  # names and access keys are Russian

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self._log.close()


class Window:
    def __init__(self, ident, title, x, y, width, height, override_redirect):
        self.id = ident
        self.title = title
        self.x, self.y, self.width, self.height = x, y, width, height
        self.override_redirect = override_redirect  # placed by its program, not a manager
        self.popup = False  # a menu or a tooltip: the desktop's rule tells

    def __repr__(self):
        return "%s %r %dx%d+%d+%d%s" % (self.id, self.title, self.width, self.height, self.x,
                                        self.y, " popup" if self.popup else "")


class Desktop:
    """The screen, the keyboard and the mouse of one X display. is_popup tells a menu or a
    tooltip from the program's other windows, as its toolkit marks them."""

    def __init__(self, display, is_popup=lambda window: window.override_redirect):
        self.display = display
        self.is_popup = is_popup
        self.keyboard = Keyboard(display)
        self._last_click = (0, 0, float("-inf"))
        # Titles are UTF-8: the tools must not read them in a 7-bit locale.
        self.env = dict(os.environ, DISPLAY=display, LC_ALL="C.UTF-8")

    def _run(self, *command):
        result = subprocess.run(command, env=self.env, capture_output=True, timeout=TIMEOUT)
        if result.returncode != 0:
            raise RuntimeError("%s failed: %s" % (" ".join(command),
                                                  result.stderr.decode(errors="replace")))
        return result.stdout.decode("utf-8", errors="replace")

    def xdotool(self, *arguments):
        return self._run("xdotool", *arguments)

    # Windows

    def visible_windows(self):
        """Every mapped window but the root, with its title and its place on the screen."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", ""],
                               env=self.env, capture_output=True, timeout=TIMEOUT)
        windows = []
        for ident in found.stdout.decode().split():
            try:
                info = self._run("xwininfo", "-id", ident)
            except RuntimeError:
                continue  # closed between the search and the query
            if "(the root window)" in info:
                continue
            title = re.search(r'xwininfo: Window id: \S+ "(.*)"\n', info)
            numbers = {key: int(re.search(key + r":\s+(-?\d+)", info).group(1))
                       for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width",
                                   "Height")}
            window = Window(int(ident), title.group(1) if title else "",
                            numbers["Absolute upper-left X"], numbers["Absolute upper-left Y"],
                            numbers["Width"], numbers["Height"],
                            "Override Redirect State: yes" in info)
            window.popup = self.is_popup(window)
            windows.append(window)
        return windows

    def windows_titled(self, title):
        return [w for w in self.visible_windows() if w.title == title and not w.popup]

    def wait_for_window(self, title, timeout=TIMEOUT):
        return wait_until(lambda: next(iter(self.windows_titled(title)), None),
                          lambda: "a window titled %r; visible: %r" % (title,
                                                                      self.visible_windows()),
                          timeout)

    def wait_until_gone(self, window, timeout=TIMEOUT):
        wait_until(lambda: all(w.id != window.id for w in self.visible_windows()),
                   lambda: "window %r to close; visible: %r" % (window, self.visible_windows()),
                   timeout)

    def window_icons(self, window):
        """The pictures of the window's icon (_NET_WM_ICON) by their size, each row by row as
        (red, green, blue, alpha)."""
        text = self._run("xprop", "-id", str(window.id), "-notype", "-f", "_NET_WM_ICON", "32c",
                         "=$0+\n", "_NET_WM_ICON")
        if "=" not in text:
            return {}
        numbers = [int(n) for n in text.split("=", 1)[1].replace(",", " ").split()]
        pictures, at = {}, 0
        while at + 2 <= len(numbers):
            width, height = numbers[at:at + 2]
            argb = numbers[at + 2:at + 2 + width * height]
            pictures[(width, height)] = [((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, p >> 24)
                                         for p in argb]
            at += 2 + width * height
        return pictures

    def input_focus(self):
        """The window that has the keyboard's input, as the X server has it; for a failure's
        report, so a focus that xdotool cannot name is told, not raised."""
        try:
            return self._run("xdotool", "getwindowfocus", "-f").strip()
        except (RuntimeError, subprocess.SubprocessError) as error:
            return "unknown (%s)" % error

    def focus(self, window):
        # Without a window manager nobody else hands the focus over.
        self.xdotool("windowfocus", "--sync", str(window.id))

    def request_close(self, window):
        """What a window manager sends when its close box is clicked."""
        xlib.request_close(self.display, window.id)

    # Keyboard and mouse

    def key(self, *keys):
        """Keys by their X names, xdotool's way: "Return", "shift+1", "alt+Cyrillic_ef"."""
        self.keyboard.key(*keys)

    def key_down(self, key):
        self.keyboard.key_down(key)

    def key_up(self, key):
        self.keyboard.key_up(key)

    def type_text(self, text):
        self.keyboard.type_text(text)

    def click(self, x, y, button=1):
        # A second press this soon near the first is a double click, which both toolkits
        # (Windows: 500 ms and 4 pixels, Qt: 400 ms and 5) tell from a press: a player
        # clicking two near places in turn leaves a moment between them.
        last_x, last_y, last_time = self._last_click
        wait = last_time + DOUBLE_CLICK_TIME - time.monotonic()
        if wait > 0 and max(abs(x - last_x), abs(y - last_y)) <= DOUBLE_CLICK_DISTANCE:
            time.sleep(wait)
        # A synchronous move waits for motion, and a move to where the pointer is has none.
        where = self.xdotool("getmouselocation", "--shell")
        if "X=%d\nY=%d\n" % (x, y) not in where:
            self.xdotool("mousemove", "--sync", str(x), str(y))
        self.xdotool("click", str(button))
        self._last_click = (x, y, time.monotonic())

    # Clipboard: what a player copies from a box and pastes into one

    def clipboard_text(self):
        result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.env,
                                capture_output=True, timeout=TIMEOUT)
        return result.stdout.decode("utf-8", errors="replace") if result.returncode == 0 else None

    def set_clipboard_text(self, text):
        # xclip stays in the background and hands the text out until another program copies.
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], env=self.env,
                       input=text.encode("utf-8"), check=True, timeout=TIMEOUT)
        wait_until(lambda: self.clipboard_text() == text, "the clipboard to hold %r" % text)

    def copied_text(self, *copy_keys):
        """Presses copy_keys in the focused window and gives the text they put on the
        clipboard (copying, the program takes the clipboard over)."""
        marker = "\u2205"  # on the clipboard before, so that a copy is told from none
        self.set_clipboard_text(marker)
        self.key(*copy_keys)

        def copied():
            text = self.clipboard_text()
            return (text,) if text not in (None, marker) else None
        return wait_until(copied, "the copied text")[0]

    # Screen

    def screen_size(self):
        width, height = self.xdotool("getdisplaygeometry").split()
        return int(width), int(height)

    def shot(self):
        return Shot.from_ppm(subprocess.run(
            ["import", "-display", self.display, "-window", "root", "-depth", "8", "ppm:-"],
            capture_output=True, check=True, timeout=TIMEOUT).stdout)
