"""The main window right after start-up, and the settings dialog it created hidden."""

import gamecase
from game import BACKGROUND, BLACK, CLIENT_SIZE, COUNTERS, MAIN_TITLE, NEUTRAL, SETUP_TITLE, SQUARE


class StartUp(gamecase.GameTestCase):
    def test_window_has_its_title_and_client_size(self):
        self.assertEqual(self.game.main.title, MAIN_TITLE)
        self.assertEqual(self.game.main.width, CLIENT_SIZE[0])
        # Above the client area only the menu bar.
        menu_bar = self.game.main.height - CLIENT_SIZE[1]
        self.assertTrue(10 < menu_bar < 60, "menu bar of %d pixels" % menu_bar)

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
        self.assertEqual((dialog.width, dialog.height), (4920 // 15, 2565 // 15))
        self.save_shot(self.game.window_shot(dialog), "settings-dialog")
        self.desktop.focus(dialog)
        self.desktop.key("Escape")
        self.desktop.wait_until_gone(dialog)
        self.game.settle()  # the main window takes input again


if __name__ == "__main__":
    gamecase.main()
