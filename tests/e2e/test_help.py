"""«Помощь»: a few guesses played, the help window opened from the menu shows them in its
picture, and closes again."""

import gamecase
from game import HELP_CLIENT_SIZE
from ratechart import rate_at_the_right

HELP_TITLE = "Помощь"
# The picture in the help window's client area, in twips.
PICTURE = (4320, 1980, 4560, 3180)


class Help(gamecase.GameTestCase):
    def test_the_picture_ends_at_the_share_of_hits_played(self):
        self.game.configure(seconds=0)
        guesses = 10
        hits = self.game.play_counted(guesses)
        self.game.choose("question", "Down", "Return")  # ? > Помощь, below О программе
        window = self.desktop.wait_for_window(HELP_TITLE)

        # The red line ends at the right edge of the plot, at the share of hits.
        shown, shot = rate_at_the_right(self.game, window, HELP_CLIENT_SIZE, PICTURE)
        self.save_shot(shot, "help-window")
        self.assertAlmostEqual(shown, hits * 100 / guesses, delta=3)

        self.desktop.focus(window)
        self.desktop.key("Escape")
        self.desktop.wait_until_gone(window)
        self.game.settle()  # the main window takes input again


if __name__ == "__main__":
    gamecase.main()
