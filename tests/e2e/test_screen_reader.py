"""A blind player's game: what Orca says while the game is played by keyboard alone.

Orca 43 speaks a change of a name or a description only for the object that has the focus,
and while the player guesses that is the main window itself: each guess must reach Orca
so, with its colour, whether it was right and the three counters. The display time is 0,
so each guess leaves its colour on the square and what Orca must say is known exactly.
"""

import os
import re

import gamecase
import keyboard
from game import BLACK, CHAMPIONS_TITLE, PROMPT_TITLE, RED, percentage_text
from screenreader import ScreenReader, available
from test_champions import records_file
from xsession import wait_until

SPEECH_LOG = "speech.txt"  # what Orca said in a test, one text to a line


class ScreenReaderTestCase(gamecase.GameTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        try:
            cls.reader = ScreenReader(cls.server.display, os.path.join(
                gamecase.SCRATCH, cls.__name__ + ".orca"))
        except BaseException:
            super().tearDownClass()
            raise
        cls.desktop.env["DBUS_SESSION_BUS_ADDRESS"] = cls.reader.bus_address

    @classmethod
    def tearDownClass(cls):
        cls.reader.stop()
        super().tearDownClass()

    def setUp(self):
        unavailable = available()
        if unavailable:
            self.fail(unavailable)
        self.first = len(self.reader.spoken())
        # Qt hands each key to the reader first and goes on with it once the reader lets it
        # pass: the keys of a chord sent at once then reach the menus out of order. Each key
        # is pressed once Orca has taken the one before, as a player's keys are.
        plain_key = self.desktop.key
        self.desktop.key = self._key_through_reader
        self.addCleanup(setattr, self.desktop, "key", plain_key)
        super().setUp()
        self.addCleanup(self._keep_speech)
        # The main window has the focus: Orca has read its name.
        self.reader.wait_for_speech(lambda text: text.startswith("Цветогад"),
                                    "the main window's name", self.first)
        self.separator = self.game.program.decimal_separator

    def _keep_speech(self):
        with open(os.path.join(self.directory, SPEECH_LOG), "w", encoding="utf-8") as f:
            f.write("\n".join(self.reader.spoken()[self.first:]) + "\n")

    def _key_through_reader(self, *specs):
        keys = self.desktop.keyboard

        def press(key):
            taken = self.reader.keys_taken()
            keys.key_down(key)
            wait_until(lambda: self.reader.keys_taken() > taken, "Orca to take " + key)
        # Releases are not waited for: a key that closes its window is released over
        # another, which may not have the focus yet.
        for spec in specs:
            *modifiers, name = spec.split("+")
            held = [keyboard.modifier_key(m) for m in modifiers]
            for modifier in held:
                press(modifier)
            press(name)
            keys.key_up(name)
            for modifier in reversed(held):
                keys.key_up(modifier)

    def mark(self):
        return len(self.reader.spoken())

    def guess_and_hear(self, total, hits):
        """Guesses red; gives the hits after it and what Orca said of the guess."""
        mark = self.mark()
        self.game.press("1")
        index = self.reader.wait_for_speech(
            lambda text: "Попыток %d," % total in text, "guess %d" % total, mark)
        colour = self.game.wait_for_square({RED, BLACK}, "the guessed colour")
        hits += colour == RED
        return hits, colour, self.reader.spoken()[index]


class Guesses(ScreenReaderTestCase):
    def test_each_guess_is_spoken_with_its_colour_its_judgement_and_the_counters(self):
        self.game.configure(seconds=0)
        hits = 0
        for total in (1, 2, 3):
            hits, colour, spoken = self.guess_and_hear(total, hits)
            right = colour == RED
            expected = "%s, %s. Попыток %d, верных %d, %s %%." % (
                "Красный" if right else "Чёрный", "верно" if right else "неверно", total, hits,
                percentage_text(hits, total, self.separator))
            self.assertEqual(spoken, expected)


class FinishedSeries(ScreenReaderTestCase):
    def test_a_series_of_20_is_spoken_guess_by_guess_and_its_result_before_the_name_prompt(self):
        self.game.configure(seconds=0, limit=20)
        start = self.mark()
        hits = 0
        for total in range(1, 20):
            hits, _, _ = self.guess_and_hear(total, hits)
        self.game.press("1")
        prompt = self.game.wait_for_one_of(PROMPT_TITLE)
        self.assertEqual(prompt.title, PROMPT_TITLE)  # an empty table takes any result
        asked = self.reader.wait_for_speech(lambda text: "Введите ваше имя" in text,
                                            "the name prompt", start)
        spoken = self.reader.spoken()[start:asked]
        last = next((t for t in spoken if "Попыток 20," in t), None)
        self.assertIsNotNone(last, spoken)
        hits += last.startswith("Красный")
        result = "Серия окончена: %s %%, место 1." % percentage_text(hits, 20, self.separator)
        self.assertTrue(any(result in text for text in spoken), "%r in %r" % (result, spoken))
        # Every guess in its turn; the window that takes the focus back after the settings
        # may read the first one a second time.
        said = [int(m.group(1)) for m in map(re.compile(r"Попыток (\d+),").search, spoken) if m]
        self.assertEqual(sorted(set(said)), list(range(1, 21)), spoken)
        self.assertEqual(said, sorted(said), spoken)
        self.desktop.focus(prompt)
        self.desktop.key("Escape")
        self.desktop.wait_until_gone(prompt)


class Champions(ScreenReaderTestCase):
    def prepare_directory(self):
        table = {0: ("Вася", "55"), 1: ("Петя", "40"), 10: ("Маша", "90")}
        with open(os.path.join(self.directory, "BestRes.dat"), "wb") as f:
            f.write(records_file(table))

    def test_the_table_is_read_as_it_opens_place_by_place_and_after_a_change_of_tab(self):
        mark = self.mark()
        self.game.open_champions()
        champions = self.desktop.wait_for_window(CHAMPIONS_TITLE)
        self.reader.wait_for_speech(
            lambda text: text == "Таблица 20. Место 1: Вася, 55 %. Место 2: Петя, 40 %.",
            "the table of tab 20", mark)
        self.desktop.focus(champions)
        for key, spoken in (("Down", "Место 1: Вася, 55 %."), ("Down", "Место 2: Петя, 40 %."),
                            ("Right", "Таблица 50. Место 1: Маша, 90 %.")):
            mark = self.mark()
            self.desktop.key(key)
            self.reader.wait_for_speech(lambda text: text == spoken, repr(spoken), mark)
        self.desktop.key("Return")  # "Хорошо"
        self.desktop.wait_until_gone(champions)


class Settings(ScreenReaderTestCase):
    def test_the_seconds_box_reads_its_value_when_it_gets_the_focus(self):
        mark = self.mark()
        dialog = self.game.open_settings()
        index = self.reader.wait_for_speech(lambda text: "Время показа в сек." in text,
                                            "the seconds box", mark)
        # Orca reads the box's name and role, then, in the same breath, what it holds.
        self.reader.wait_for_speech(lambda text: re.fullmatch(r"3\.?", text.strip()),
                                    "the seconds, 3", index)
        self.assertEqual(self.reader.spoken()[index + 1].strip(" ."), "3")
        self.desktop.focus(dialog)
        self.desktop.key("Escape")
        self.desktop.wait_until_gone(dialog)


if __name__ == "__main__":
    gamecase.main()
