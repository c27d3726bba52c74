"""Present mode: the colour is drawn in advance, and a guess while it shows is ignored
unless the display time is 0."""

import time

import gamecase
from game import BLACK, CHAMPIONS_TITLE, NEUTRAL, PROMPT_TITLE, RED
from xsession import TIMEOUT


class PresentMode(gamecase.GameTestCase):
    def test_guesses_while_the_colour_shows_are_not_counted(self):
        # The longest display time outlasts all the presses below.
        self.game.configure(seconds=64, limit=20)
        self.game.select_present_mode()
        self.game.press("1")
        shown = self.game.wait_for_square({RED, BLACK}, "the colour drawn in advance")
        self.game.press(*(["1", "0", "shift+1"] * 10))  # thirty more: far past the limit
        self.game.settle()  # fails if any of them ended the series
        self.assertEqual(self.game.other_windows(), [])
        self.assertEqual(self.game.square_colour(), shown)

    def test_with_no_display_time_every_guess_counts(self):
        # A display time of 0 never ends the period, so each guess ends the showing itself.
        self.game.configure(seconds=0, limit=20)
        self.game.select_present_mode()
        self.game.press(*["1"] * 19)
        self.game.settle()  # fails if the series ended early
        self.assertEqual(self.game.other_windows(), [])
        self.assertIn(self.game.square_colour(), {RED, BLACK})
        self.game.press("1")  # the 20th guess ends the series
        self.game.wait_for_one_of(PROMPT_TITLE, CHAMPIONS_TITLE)

    def test_ignored_guesses_do_not_restart_the_display_period(self):
        self.game.configure(seconds=1)
        self.game.select_present_mode()
        zero = self.game.counters()["lAll"]
        self.game.press("1")
        one = self.game.wait_for_counter("lAll", lambda picture: picture != zero, "a count of 1")
        # Guesses keep coming faster than the display time: if each of them started the
        # period again, the square would never clear and no second guess would count.
        deadline = time.monotonic() + TIMEOUT
        while self.game.counters()["lAll"] == one:
            if time.monotonic() > deadline:
                self.fail("no second guess was accepted after the display time")
            self.game.press("1")
            time.sleep(0.1)
        self.assertNotEqual(self.game.counters()["lAll"], zero)

    def test_the_square_turns_neutral_after_the_display_time(self):
        self.game.configure(seconds=1)
        self.game.select_present_mode()
        zero = self.game.counters()["lAll"]
        self.game.press("0")
        self.game.wait_for_counter("lAll", lambda picture: picture != zero, "a count of 1")
        self.game.wait_for_square({NEUTRAL}, "neutral after the display time")

if __name__ == "__main__":
    gamecase.main()
