"""The main window right after start-up, and the settings dialog it created hidden."""

import os

import gamecase
from screen import read_png
from game import (BACKGROUND, BLACK, CLIENT_SIZE, COUNTERS, MAIN_TITLE, NEUTRAL, SETUP_CLIENT_SIZE,
                  SETUP_TITLE, SQUARE)

ICONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "icons",
                     "hicolor")


def same_colour(seen, drawn):
    """Whether an icon pixel shows the PNG's: the same opacity and, where it is not wholly
    transparent, the same colour, to within the step that the toolkit's premultiplied 8-bit
    store leaves a half-transparent colour."""
    if seen[3] != drawn[3]:
        return False
    if drawn[3] == 0:
        return True
    step = -(-255 // drawn[3])
    return all(abs(a - b) <= step for a, b in zip(seen[:3], drawn[:3]))


class StartUp(gamecase.GameTestCase):
    def assert_client_size(self, window, client_size, above):
        """The window is its client area, with the frame its program draws around it (none
        without) and, above the client area, what lies in the range above (in pixels)."""
        frame = window.width - client_size[0]
        if self.game.program.draws_frames:
            self.assertEqual(frame % 2, 0, "a frame as thick at the left as at the right")
            self.assertTrue(2 <= frame // 2 <= 8, "frame of %d pixels" % (frame // 2))
        else:
            self.assertEqual(frame, 0)
        top = window.height - client_size[1] - frame // 2  # the frame below as thick as beside
        self.assertIn(top, above, "%d pixels above the client area" % top)

    def test_window_has_its_title_and_client_size(self):
        self.assertEqual(self.game.main.title, MAIN_TITLE)
        # Above the client area the menu bar, and the title bar where the program draws one.
        above = range(30, 80) if self.game.program.draws_frames else range(11, 60)
        self.assert_client_size(self.game.main, CLIENT_SIZE, above)

    def test_window_shows_the_program_icon_in_the_title_bar_and_task_bar_sizes(self):
        icons = self.desktop.window_icons(self.game.main)
        for size in (16, 32):
            png = os.path.join(ICONS, "%dx%d" % (size, size), "apps", "tsvetogad.png")
            width, height, pixels = read_png(png)
            self.assertIn((width, height), icons, "the icon has a %d-pixel picture" % size)
            shown = icons[(width, height)]
            self.assertEqual(len(shown), len(pixels))
            for at, (seen, drawn) in enumerate(zip(shown, pixels)):
                self.assertTrue(same_colour(seen, drawn), "the %d-pixel picture at %d,%d: %r "
                                "where the PNG has %r" % (size, at % width, at // width, seen,
                                                          drawn))

    def test_square_is_neutral_with_a_black_outline(self):
        shot = self.desktop.shot()
        self.save_shot(shot.crop(self.game.main.x, self.game.main.y, self.game.main.width,
                                 self.game.main.height), "main-window")
        self.assertEqual(self.game.square_colour(shot), NEUTRAL)
        left, top, width, height = SQUARE
        right, bottom = left + width - 1, top + height - 1
        middle = top + height // 2
        for x, y in [(left, middle), (right, middle), (left + width // 2, top),
                     (left + width // 2, bottom), (left, top), (right, bottom)]:
            self.assertEqual(shot.pixel(*self.game.at(x, y)), BLACK, "outline at %d,%d" % (x, y))
        # Just outside the outline the window's own grey.
        for x, y in [(left - 1, middle), (right + 1, middle), (left + width // 2, top - 1),
                     (left + width // 2, bottom + 1)]:
            self.assertEqual(shot.pixel(*self.game.at(x, y)), BACKGROUND, "at %d,%d" % (x, y))

    def test_counters_all_show_the_same_text_at_the_right(self):
        shot = self.desktop.shot()
        counters = self.game.counters(shot)
        self.assertEqual(counters["lAll"], counters["lTrue"])
        self.assertEqual(counters["lAll"], counters["lProc"])
        left, top, width, height = COUNTERS["lAll"]
        inside = range(top + 3, top + height - 3)
        dark = [x for x in range(left + 3, left + width - 3) for y in inside
                if max(shot.pixel(*self.game.at(x, y))) < 100]
        self.assertTrue(dark, "the counter shows no text")
        self.assertGreater(min(dark), left + width // 2, "a short text stands at the right")

    def test_settings_dialog_opens_from_the_menu_and_closes_with_escape(self):
        dialog = self.game.open_settings()
        self.assertEqual(dialog.title, SETUP_TITLE)
        self.assert_client_size(dialog, SETUP_CLIENT_SIZE,
                                range(15, 40) if self.game.program.draws_frames else range(1))
        self.save_shot(self.game.window_shot(dialog), "settings-dialog")
        self.desktop.focus(dialog)
        self.desktop.key("Escape")
        self.desktop.wait_until_gone(dialog)
        self.game.settle()  # the main window takes input again


if __name__ == "__main__":
    gamecase.main()
