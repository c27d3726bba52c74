"""Keys as guesses: the main row's 1 and 0 with or without Shift, not the keypad, held keys.

A series of 20 counts the guesses: its 20th guess opens the name prompt, its 19th opens
nothing.
"""

import gamecase
from game import BLACK, CHAMPIONS_TITLE, NEUTRAL, PROMPT_TITLE, RED


class Keys(gamecase.GameTestCase):
    def play_to_limit(self, keys):
        """Sends keys that must count 19 guesses, then one more "1" that must end the series."""
        self.game.press(*keys)
        self.game.settle()  # fails if the prompt opened before the 20th guess
        self.assertEqual(self.game.other_windows(), [])
        self.game.press("1")
        return self.desktop.wait_for_window(PROMPT_TITLE)

    def test_one_paints_the_square_red_or_black(self):
        self.game.configure(seconds=0)  # a display time of 0 never ends
        self.game.press("1")
        self.game.wait_for_square({RED, BLACK}, "red or black")

    def test_the_square_turns_neutral_after_the_display_time(self):
        zero = self.game.counters()["lAll"]
        self.game.press("1")  # the display time of 3 s that every start sets
        self.game.wait_for_counter("lAll", lambda picture: picture != zero, "a count of 1")
        self.game.wait_for_square({NEUTRAL}, "neutral after the display time")

    def test_each_main_row_key_counts_one_guess(self):
        self.game.configure(seconds=1, limit=20)
        for name, key in [("1", "1"), ("Shift+1", "shift+1"), ("0", "0"), ("Shift+0", "shift+0")]:
            with self.subTest(key=name):
                prompt = self.play_to_limit([key] * 19)
                # Cancelled: the result goes in without a name; OK then starts a new series.
                self.desktop.focus(prompt)
                self.desktop.key("Escape")
                champions = self.desktop.wait_for_window(CHAMPIONS_TITLE)
                self.desktop.focus(champions)
                self.desktop.key("Return")
                self.desktop.wait_until_gone(champions)

    def test_keypad_digits_are_no_guesses(self):
        self.game.configure(seconds=1, limit=20)
        # KP_1 with NumLock on, the same key as KP_End with it off, and KP_0.
        keypad = ["KP_1", "KP_End", "KP_0"]
        self.play_to_limit(keypad + (["1"] + keypad) * 19)

    def test_a_held_key_guesses_at_every_repeat(self):
        self.game.configure(seconds=1, limit=20)
        self.desktop.focus(self.game.main)
        self.desktop.key_down("1")
        try:
            self.desktop.wait_for_window(PROMPT_TITLE)
        finally:
            self.desktop.key_up("1")


if __name__ == "__main__":
    gamecase.main()
