"""Mouse guesses: presses inside the square's strict bounds, and clicks on the colour words.

The display time is 0, so a guess leaves its colour on the square until a new series.
The press region is 15 twips inside the square at the left and right, 60 twips inside at
the top and 30 twips below its bottom; with 15 twips a pixel, pixel 161 lies on the left
bound (2415) and 162 inside.
"""

import gamecase
from game import BLACK, BLACK_WORD, NEUTRAL, RED, RED_WORD

LEFT, RIGHT, MIDDLE = 1, 3, 2  # X button numbers
CENTRE = (312, 176)

PRESSES = [
    # what, x, y, button, is a guess
    ("left inside", *CENTRE, LEFT, True),
    ("right inside", *CENTRE, RIGHT, True),
    ("middle inside", *CENTRE, MIDDLE, False),
    ("on the left bound", 161, 176, LEFT, False),
    ("just inside the left bound", 162, 176, LEFT, True),
    ("just inside the right bound", 463, 176, LEFT, True),
    ("on the right bound", 464, 176, LEFT, False),
    ("on the top bound", 312, 28, LEFT, False),
    ("just below the top bound", 312, 29, LEFT, True),
    ("below the square, above the bottom bound", 312, 330, RIGHT, True),
    ("on the bottom bound", 312, 331, LEFT, False),
    ("on the word КРАСНЫЙ", *RED_WORD, LEFT, True),
    ("on the word ЧЁРНЫЙ", *BLACK_WORD, LEFT, True),
    ("between the word КРАСНЫЙ and the square", 150, 176, LEFT, False),
]


class Mouse(gamecase.GameTestCase):
    def test_presses_and_clicks(self):
        self.game.configure(seconds=0)
        for what, x, y, button, guesses in PRESSES:
            with self.subTest(what):
                self.game.new_series()
                self.game.wait_for_square({NEUTRAL}, "neutral in a new series")
                self.game.click(x, y, button)
                if guesses:
                    self.game.wait_for_square({RED, BLACK}, "the colour of a guess")
                else:
                    self.game.settle()
                    self.assertEqual(self.game.square_colour(), NEUTRAL)


if __name__ == "__main__":
    gamecase.main()
