"""The settings dialog's seconds box as a player meets it: what it keeps of a text put into
it whole, and what its arrows do. The box is read as a player copies its text."""

import gamecase
from game import DOWN_ARROW, SETUP_CLIENT_SIZE, UP_ARROW

# What the box holds once a text is pasted over its whole content.
PASTED = [
    ("abc", "0"),
    ("12abc", "12"),
    ("-3", "0"),
    ("65", "64"),
    ("1000", "64"),
    ("64", "64"),
    ("0", "0"),
    ("1.", "1"),  # a point at the end vanishes
    ("1,5", "1"),  # read up to the comma
    ("  7", "7"),
]


class SecondsBox(gamecase.GameTestCase):
    def setUp(self):
        super().setUp()
        self.dialog = self.game.open_settings()
        self.desktop.focus(self.dialog)

    def press_arrow(self, arrow):
        self.game.click_in(self.dialog, SETUP_CLIENT_SIZE, arrow)

    def test_the_box_opens_with_the_display_time(self):
        self.assertEqual(self.game.seconds_text(self.dialog), "3")

    def test_a_pasted_text_comes_to_rest_as_a_number_from_0_to_64(self):
        # Under a comma as separator a fraction cannot stay: "1.5" becomes "1,5" and then "1".
        fraction = ("1.5", "1" if self.game.program.decimal_separator == "," else "1.5")
        for pasted, kept in PASTED + [fraction]:
            with self.subTest(pasted=pasted):
                self.game.paste_seconds(self.dialog, pasted)
                self.assertEqual(self.game.seconds_text(self.dialog), kept)

    def test_an_emptied_box_shows_0(self):
        self.game.paste_seconds(self.dialog, "25")
        self.desktop.key("ctrl+a", "BackSpace")
        self.assertEqual(self.game.seconds_text(self.dialog), "0")

    def test_the_arrows_step_the_seconds_by_one_within_0_to_64(self):
        steps = [
            # the box before, the arrows pressed, the box after
            ("3", [UP_ARROW], "4"),
            ("3", [UP_ARROW, UP_ARROW, DOWN_ARROW], "4"),
            ("10", [DOWN_ARROW] * 3, "7"),
            ("64", [UP_ARROW], "64"),
            ("0", [DOWN_ARROW], "0"),
            ("1", [DOWN_ARROW, DOWN_ARROW], "0"),
        ]
        for before, arrows, after in steps:
            with self.subTest(before=before, arrows=len(arrows)):
                self.game.paste_seconds(self.dialog, before)
                for arrow in arrows:
                    self.press_arrow(arrow)
                self.assertEqual(self.game.seconds_text(self.dialog), after)


if __name__ == "__main__":
    gamecase.main()
