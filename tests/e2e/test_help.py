"""«Помощь»: a few guesses played, the help window opened from the menu shows them in its
picture, and closes again."""

import gamecase
from game import HELP_CLIENT_SIZE, RED, px
from xsession import wait_until

HELP_TITLE = "Помощь"
# The picture in the help window's client area, and the plot inside the picture.
CHART = (px(4320), px(1980))
PLOT_RIGHT, PLOT_TOP, PLOT_BOTTOM = px(4560 - 180), px(150), px(3180 - 450)


class Help(gamecase.GameTestCase):
    def test_the_picture_ends_at_the_share_of_hits_played(self):
        self.game.configure(seconds=0)
        guesses = 10
        hits = self.game.play_counted(guesses)
        self.game.choose("question", "Down", "Return")  # ? > Помощь, below О программе
        window = self.desktop.wait_for_window(HELP_TITLE)

        # The red line ends at the right edge of the plot, at the share of hits.
        column = CHART[0] + PLOT_RIGHT - 2

        def line_at_the_right():
            shot = self.game.client_shot(window, HELP_CLIENT_SIZE)
            red = [y for y in range(CHART[1] + PLOT_TOP - 3, CHART[1] + PLOT_BOTTOM + 4)
                   if shot.pixel(column, y) == RED]
            return (shot, red) if red else None
        shot, red = wait_until(line_at_the_right, "a line at the right edge of the picture")
        self.save_shot(shot, "help-window")
        shown = (CHART[1] + PLOT_BOTTOM - sum(red) / len(red)) / (PLOT_BOTTOM - PLOT_TOP) * 100
        self.assertAlmostEqual(shown, hits * 100 / guesses, delta=3)

        self.desktop.focus(window)
        self.desktop.key("Escape")
        self.desktop.wait_until_gone(window)
        self.game.settle()  # the main window takes input again


if __name__ == "__main__":
    gamecase.main()
