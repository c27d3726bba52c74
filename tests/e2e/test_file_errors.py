"""A records file that cannot be read, BestRes.dat being a directory: opening the table
reports the error in a message box, the table stays shut, and the game goes on."""

import os

import gamecase
from game import BLACK, CHAMPIONS_TITLE, MAIN_TITLE, RED

ROWS_OF_BLANKS = b" " * 1300


class DirectoryInTheWay(gamecase.GameTestCase):
    def prepare_directory(self):
        os.mkdir(os.path.join(self.directory, "BestRes.dat"))

    def dark_rows(self, shot):
        return [y for y in range(shot.height)
                if any(max(shot.pixel(x, y)) < 80 for x in range(shot.width))]

    def test_the_error_is_reported_and_the_game_goes_on(self):
        self.game.open_champions()
        box = self.game.wait_for_one_of(MAIN_TITLE, CHAMPIONS_TITLE)
        # The message box carries the program's name; the table never opens.
        self.assertEqual(box.title, MAIN_TITLE)
        shot = self.game.window_shot(box)
        self.save_shot(shot, "file-error")
        self.assertTrue(self.dark_rows(shot), "the message box shows no text")
        self.desktop.focus(box)
        self.desktop.key("Return")
        self.desktop.wait_until_gone(box)
        self.game.settle()  # fails if the table opened after all
        self.assertTrue(os.path.isdir(self.game.records_path), "the directory stays")

        # The game goes on: a guess shows its colour, and once the way is free the table
        # opens and is saved.
        self.game.press("1")
        self.game.wait_for_square({RED, BLACK}, "the colour of a guess")
        os.rmdir(self.game.records_path)
        self.game.open_champions()
        champions = self.desktop.wait_for_window(CHAMPIONS_TITLE)
        self.desktop.focus(champions)
        self.desktop.key("Return")
        self.desktop.wait_until_gone(champions)
        with open(self.game.records_path, "rb") as f:
            self.assertEqual(f.read(), ROWS_OF_BLANKS)


if __name__ == "__main__":
    gamecase.main()
