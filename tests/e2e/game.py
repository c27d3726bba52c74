"""The running Цветогад as its player sees it: windows, the square, the counters, the menus.

Places are logical pixels of the main window's client area; the program lays its
windows out in twips, 15 to a pixel.
"""

import os

from xsession import TIMEOUT, wait_until

MAIN_TITLE = "Цветогад"
SETUP_TITLE = "Настройки"
CHAMPIONS_TITLE = "Чемпионы"
PROMPT_TITLE = "Запись в рекорды"

CLIENT_SIZE = (624, 463)
SETUP_CLIENT_SIZE = (328, 171)
CHAMPIONS_CLIENT_SIZE = (312, 253)
HELP_CLIENT_SIZE = (608, 394)
NEUTRAL = (200, 200, 200)  # the scroll-bar grey of a square that shows no colour
RED = (255, 0, 0)
BLACK = (0, 0, 0)
BACKGROUND = (180, 180, 180)  # the active-border grey of the window


def px(twips):
    return twips // 15


SQUARE = (px(2400), px(360), px(4575), px(4575))
# Inside the outline, near the corners and the middle of the top edge: clear of the
# name prompt that opens centred on the screen.
SQUARE_SAMPLES = [(170, 34), (312, 34), (453, 34), (170, 318), (453, 318)]
COUNTERS = {"lAll": (px(3600), px(5280), px(1215), px(255)),
            "lTrue": (px(3600), px(5880), px(1215), px(255)),
            "lProc": (px(3600), px(6480), px(1215), px(255))}
RED_WORD = (px(240) + 40, px(2475) + 14)  # inside the letters of "КРАСНЫЙ"
BLACK_WORD = (px(7350) + 40, px(2475) + 14)  # inside the letters of "ЧЁРНЫЙ"

# The settings dialog, relative to its client area.
SECONDS_BOX = (px(2640) + 10, px(1560) + 9)
ACCEPT_BUTTON = (px(2160) + 40, px(2040) + 12)
# The arrows beside the box, 240 x 285 twips: a point in the upper and in the lower half.
UP_ARROW = (px(3000) + 8, px(1560) + 4)
DOWN_ARROW = (px(3000) + 8, px(1560) + px(285) - 4)
FRAME = (px(360), px(240))
OPTIONS = {20: (120, 240), 50: (900, 240), 100: (1680, 240), 200: (2460, 240),
           500: (3240, 240), 0: (120, 600)}


def percentage_text(hits, total, separator):
    """The percentage as the game shows it: rounded to two decimals, no trailing zeros."""
    rounded = round(hits / total * 100 * 100) / 100
    text = ("%.2f" % rounded).rstrip("0").rstrip(".")
    return text.replace(".", separator)


def option_point(limit):
    left, top = OPTIONS[limit]
    return FRAME[0] + px(left) + 7, FRAME[1] + px(top) + 12  # on the round indicator


def client_origin(window, client_size):
    """Where the client area of a window lies on the screen, given its size: at the bottom of
    the window and centred across it, inside whatever frame the window holds itself."""
    border = (window.width - client_size[0]) // 2
    return window.x + border, window.y + window.height - border - client_size[1]


class Game:
    """The game started by program (program.py) in directory, its current directory; path
    names another copy of the program to start, such as an installed one. Its output goes
    to log_directory, by default the directory it starts in."""

    def __init__(self, desktop, program, directory, path=None, log_directory=None):
        self.desktop = desktop
        self.program = program
        self.directory = directory
        self._log_path = os.path.join(log_directory or directory, ".program.log")
        self._log = open(self._log_path, "wb")
        self.process = program.start(directory, self._log, desktop.env, path)
        self.main = wait_until(self._main_window,
                               lambda: "a window titled %r; visible: %r" % (
                                   MAIN_TITLE, desktop.visible_windows()))
        self.left, self.top = client_origin(self.main, CLIENT_SIZE)
        self._wait_for_first_paint()

    def _main_window(self):
        self.check_running()
        return next(iter(self.desktop.windows_titled(MAIN_TITLE)), None)

    def check_running(self):
        """Fails, with its exit status and what it printed, once the program has ended."""
        status = self.process.poll()
        if status is not None:
            self._log.flush()
            with open(self._log_path, "rb") as log:
                printed = log.read().decode(errors="replace").strip()
            raise AssertionError("the program ended with exit status %d; it printed: %s" % (
                status, printed or "nothing"))

    def _wait_for_first_paint(self):
        """A window is on the screen before it has painted itself, and a busy machine may
        show it unpainted for a while: the client area has painted when it shows the
        window's grey and looks the same in two shots running."""
        width, height = CLIENT_SIZE
        last = [None]

        def settled():
            self.check_running()
            shot = self.desktop.shot()
            if shot.pixel(*self.at(2, 2)) != BACKGROUND:
                return False
            picture = shot.region(self.left, self.top, width, height)
            same, last[0] = picture == last[0], picture
            return same
        wait_until(settled, "the main window's first paint")

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(timeout=TIMEOUT)
        self._log.close()
        # The next program must not find this one's window still on the screen.
        wait_until(lambda: not self.desktop.windows_titled(MAIN_TITLE),
                   lambda: "the windows to go; visible: %r" % self.desktop.visible_windows())

    @property
    def records_path(self):
        return os.path.join(self.directory, "BestRes.dat")

    # What the screen shows

    def at(self, x, y):
        return self.left + x, self.top + y

    def square_colour(self, shot=None):
        """The one colour of the square's inside, or None while it shows more than one."""
        shot = shot or self.desktop.shot()
        colours = {shot.pixel(*self.at(x, y)) for x, y in SQUARE_SAMPLES}
        return colours.pop() if len(colours) == 1 else None

    def wait_for_square(self, colours, what):
        def shown():
            colour = self.square_colour()
            return colour if colour in colours else None
        return wait_until(shown,
                          lambda: "the square to show %s; it shows %s" % (
                              what, self.square_colour()))

    def counters(self, shot=None):
        """The pictures of the three counters: equal pictures, equal texts."""
        shot = shot or self.desktop.shot()
        return {name: shot.region(*self.at(x, y), width, height)
                for name, (x, y, width, height) in COUNTERS.items()}

    def wait_for_counter(self, name, condition, what):
        """Polls until the picture of a counter fulfils condition, and gives that picture."""
        def picture():
            seen = self.counters()[name]
            return seen if condition(seen) else None
        return wait_until(picture, "%s to show %s" % (name, what))

    def window_shot(self, window):
        return self.desktop.shot().crop(window.x, window.y, window.width, window.height)

    def client_shot(self, window, client_size):
        """The client area of a window, its frame and title bar left out."""
        return self.desktop.shot().crop(*client_origin(window, client_size), *client_size)

    def other_windows(self):
        """The windows other than the main window and its menus. Every window of the game has
        a title; a window manager's frames have none."""
        return [w for w in self.desktop.visible_windows()
                if w.id != self.main.id and not w.popup and w.title]

    def wait_for_one_of(self, *titles):
        return wait_until(
            lambda: next((w for w in self.other_windows() if w.title in titles), None),
            lambda: "one of the windows %r; visible: %r" % (titles,
                                                           self.desktop.visible_windows()))

    # The player's hands

    def close_box(self, window):
        self.program.close_box(self.desktop, window)

    def press(self, *keys):
        self.desktop.focus(self.main)
        self.desktop.key(*keys)

    def click(self, x, y, button=1):
        self.desktop.click(*self.at(x, y), button=button)

    def open_menu(self, access_key):
        """Opens a menu of the menu bar by its access key and gives its popup window."""
        self.desktop.focus(self.main)
        popups = self._popups()
        self.desktop.key("alt+" + access_key)
        return self._wait_for_new_popup(popups, "the menu of alt+" + access_key)

    def choose(self, access_key, *item_keys):
        """A menu item by the keys a player presses: the menu's access key, then the items'."""
        self.open_menu(access_key)
        self.desktop.key(*item_keys)

    def _popups(self):
        return {w.id for w in self.desktop.visible_windows() if w.popup}

    def _wait_for_new_popup(self, before, which):
        def popup():
            windows = self.desktop.visible_windows()
            others = [w for w in windows if w.id != self.main.id and not w.popup and w.title]
            if others:
                raise AssertionError("a menu was to open, but %r holds the input" % others)
            return next((w for w in windows if w.popup and w.id not in before), None)
        def seen():
            # Where the keys went, and the colour of the main window's title bar (wine draws
            # an active window's in another colour than an inactive one's).
            title_bar = self.desktop.shot().pixel(self.main.x + self.main.width // 2,
                                                  self.main.y + 8)
            return "%s to open; visible: %r; input focus: %s; title bar: %r" % (
                which, self.desktop.visible_windows(), self.desktop.input_focus(), title_bar)
        return wait_until(popup, seen)

    def play_counted(self, guesses):
        """Guesses red one at a time and gives the hits, read from the square's colour; with
        a display time of 0 each guess leaves its colour there."""
        hits = 0
        for _ in range(guesses):
            before = self.counters()["lAll"]
            self.press("1")
            self.wait_for_counter("lAll", lambda picture: picture != before, "the next count")
            colour = self.square_colour()
            if colour not in (RED, BLACK):
                raise AssertionError("the square shows %r after a guess" % (colour,))
            hits += colour == RED
        return hits

    def settle(self):
        """Returns once the game has handled all the input sent before.

        Input is handled in order, so once a menu opened after it has shown and closed
        again, every earlier key and click has had its effect on the screen. A modal
        window that opened meanwhile keeps the menu shut, and that fails here.
        """
        popup = self.open_menu("Cyrillic_ef")
        # On Windows the first Escape closes the menu and leaves its title in the menu bar
        # selected, which then takes the keys; the second leaves the menu bar. Qt leaves both
        # at the first, and the main window does nothing with the second.
        self.desktop.key("Escape", "Escape")
        self.desktop.wait_until_gone(popup)

    def new_series(self):
        self.choose("Cyrillic_ef", "Cyrillic_es")  # Файл > Сначала

    def select_present_mode(self):
        self.open_menu("Cyrillic_o")
        menus = self._popups()
        self.desktop.key("Cyrillic_er")  # Опции > Режим opens its submenu on Будущее
        self._wait_for_new_popup(menus, "the submenu Режим")
        self.desktop.key("Down", "Return")  # Настоящие

    def open_champions(self):
        self.choose("Cyrillic_ef", "Down", "Return")  # Файл > Чемпионы, below Сначала

    def open_settings(self):
        self.choose("Cyrillic_o", "Cyrillic_en")  # Опции > Настройки
        return self.desktop.wait_for_window(SETUP_TITLE)

    def click_in(self, window, client_size, point):
        """A click at a point of a window's client area."""
        left, top = client_origin(window, client_size)
        self.desktop.click(left + point[0], top + point[1])

    def seconds_text(self, dialog):
        """The text of the settings dialog's seconds box, as a player copies it."""
        self.click_in(dialog, SETUP_CLIENT_SIZE, SECONDS_BOX)
        return self.desktop.copied_text("ctrl+a", "ctrl+c")

    def paste_seconds(self, dialog, text):
        """Puts a whole text into the seconds box at once, over what it held."""
        self.click_in(dialog, SETUP_CLIENT_SIZE, SECONDS_BOX)
        self.desktop.set_clipboard_text(text)
        self.desktop.key("ctrl+a", "ctrl+v")

    def configure(self, seconds=None, limit=None):
        """Sets the display time and the series limit in the settings dialog and accepts."""
        dialog = self.open_settings()
        left, top = client_origin(dialog, SETUP_CLIENT_SIZE)
        self.desktop.focus(dialog)
        if seconds is not None:
            self.desktop.click(left + SECONDS_BOX[0], top + SECONDS_BOX[1])
            self.desktop.key("ctrl+a")
            self.desktop.type_text(str(seconds))
        if limit is not None:
            x, y = option_point(limit)
            self.desktop.click(left + x, top + y)
        self.desktop.click(left + ACCEPT_BUTTON[0], top + ACCEPT_BUTTON[1])
        self.desktop.wait_until_gone(dialog)
