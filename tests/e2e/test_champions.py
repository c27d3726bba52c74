"""A finished series of 20: the name prompt, the champions window and BestRes.dat.

The display time is 0, so each guess leaves its colour on the square and the hits can
be counted from the screen: the percentage the file must hold is then known exactly.
"""

import os

import gamecase
from game import BLACK, CHAMPIONS_CLIENT_SIZE, CHAMPIONS_TITLE, NEUTRAL, PROMPT_TITLE, RED, px
from xsession import wait_until

ROWS = 50
RECORD_SIZE = 26
BLANK_RECORD = b" " * RECORD_SIZE


def record(name, proc):
    """One record as the file holds it: Windows-1251, fields cut or filled with blanks."""
    return (name.encode("cp1251")[:20].ljust(20, b" ") +
            proc.encode("cp1251")[:6].ljust(6, b" "))


def records_file(rows):
    """The 50 records of a table given as {row: (name, percentage text)}."""
    return b"".join(record(*rows[r]) if r in rows else BLANK_RECORD for r in range(ROWS))


def percentage_text(hits, total=20):
    # Steps of 5 per cent in a series of 20: always a whole number, so no decimal separator.
    return str(hits * 100 // total)


def ranked(places, name, proc):
    """The ten places of a tab after a result entered: in at place 10, one pass upward."""
    def value(text):
        try:
            return float(text.strip().replace(",", "."))
        except ValueError:
            return float("-inf")  # an empty place ranks below every result

    places = list(places) + [("", "")] * (10 - len(places))
    places[9] = (name, proc)
    for d in range(9, 0, -1):
        if value(places[d][1]) > value(places[d - 1][1]):
            places[d], places[d - 1] = places[d - 1], places[d]
    return {r: places[r] for r in range(10) if places[r] != ("", "")}


class ChampionsTestCase(gamecase.GameTestCase):
    prepared = None  # the records BestRes.dat holds before the program starts

    def prepare_directory(self):
        if self.prepared is not None:
            with open(os.path.join(self.directory, "BestRes.dat"), "wb") as f:
                f.write(self.prepared)

    def setUp(self):
        super().setUp()
        self.zero = self.game.counters()  # all three show "0" at start-up
        self.game.configure(seconds=0, limit=20)

    def records(self):
        with open(self.game.records_path, "rb") as f:
            return f.read()

    def finish_series(self):
        """Plays a whole series of 20 and gives its hits and the window that then opened."""
        hits = self.game.play_counted(19)
        self.game.settle()  # the 19th guess opened nothing
        self.assertEqual(self.game.other_windows(), [])
        self.game.press("1")
        window = self.game.wait_for_one_of(PROMPT_TITLE, CHAMPIONS_TITLE)
        colour = self.game.square_colour()  # the square's corners are clear of the windows
        self.assertIn(colour, {RED, BLACK})
        return hits + (colour == RED), window

    def answer_prompt(self, prompt, name):
        self.desktop.focus(prompt)
        if name is None:
            self.desktop.key("Escape")
        else:
            self.desktop.type_text(name)
            self.desktop.key("Return")
        self.desktop.wait_until_gone(prompt)
        return self.desktop.wait_for_window(CHAMPIONS_TITLE)

    def press_ok(self, champions):
        self.desktop.focus(champions)
        self.desktop.key("Return")  # "Хорошо" is the default button
        self.desktop.wait_until_gone(champions)

    def assert_new_series(self):
        self.game.wait_for_square({NEUTRAL}, "neutral in the new series")
        for name, picture in self.zero.items():
            self.game.wait_for_counter(name, lambda seen: seen == picture, '"0" again')


class FinishedSeries(ChampionsTestCase):
    def test_result_enters_an_empty_table_and_the_next_series_follows(self):
        hits, prompt = self.finish_series()
        self.assertEqual(prompt.title, PROMPT_TITLE)  # an empty table takes any result
        self.save_shot(self.game.window_shot(prompt), "name-prompt")
        champions = self.answer_prompt(prompt, "Вася")
        self.save_shot(self.game.window_shot(champions), "champions-window")
        self.press_ok(champions)
        first = ("Вася", percentage_text(hits))
        self.assertEqual(self.records(), records_file({0: first}))
        self.assert_new_series()

        # The new series is a whole one of 20 again; this result goes in without a name.
        hits, prompt = self.finish_series()
        self.assertEqual(prompt.title, PROMPT_TITLE)
        self.press_ok(self.answer_prompt(prompt, None))
        self.assertEqual(self.records(),
                         records_file(ranked([first], "", percentage_text(hits))))
        self.assert_new_series()


FULL_TAB = {r: ("Чемпион %d" % (r + 1), "100") for r in range(10)}


class ResultThatDoesNotEnter(ChampionsTestCase):
    prepared = records_file(FULL_TAB)

    def test_table_opens_without_a_prompt_and_is_saved_unchanged(self):
        self.game.press(*["1"] * 20)
        champions = self.game.wait_for_one_of(PROMPT_TITLE, CHAMPIONS_TITLE)
        self.assertEqual(champions.title, CHAMPIONS_TITLE)
        # The tab of the series, "20", is the only one with names, in all its ten places.
        name_column = range(px(390) + 2, px(390) + 80)

        def name_lines():
            shot = self.game.client_shot(champions, CHAMPIONS_CLIENT_SIZE)
            lines = [y for y in range(px(570), px(2970 + 255))
                     if any(max(shot.pixel(x, y)) < 80 for x in name_column)]
            return (shot, lines) if lines and lines[-1] - lines[0] > px(2970 - 570) else None
        shot, _ = wait_until(name_lines, "names from place 1 to 10 on the tab shown")
        self.save_shot(shot, "champions-window-full-table")
        self.press_ok(champions)
        self.assertEqual(self.records(), self.prepared)
        self.assert_new_series()


OTHER_TAB = {10: ("Маша", "77"), 0: ("Ёжик", "50")}


class ClosedWithoutSaving(ChampionsTestCase):
    prepared = records_file(OTHER_TAB)

    def test_close_box_writes_nothing_and_the_menu_ranks_again(self):
        hits, prompt = self.finish_series()
        self.assertEqual(prompt.title, PROMPT_TITLE)
        champions = self.answer_prompt(prompt, "Петя")
        self.game.close_box(champions)
        self.desktop.wait_until_gone(champions)
        self.assertEqual(self.records(), self.prepared)
        self.game.settle()
        self.assertNotEqual(self.game.counters()["lAll"], self.zero["lAll"],
                            "no new series starts")

        # Still unranked: the menu's table asks for the name once more.
        self.game.open_champions()
        prompt = self.game.wait_for_one_of(PROMPT_TITLE, CHAMPIONS_TITLE)
        self.assertEqual(prompt.title, PROMPT_TITLE)
        long_name = "Пётр Петрович Иванов-Сидоров"  # the file keeps its first 20 letters
        self.press_ok(self.answer_prompt(prompt, long_name))
        expected = dict(OTHER_TAB)
        expected.update(ranked([OTHER_TAB[0]], long_name, percentage_text(hits)))
        self.assertEqual(self.records(), records_file(expected))
        self.assert_new_series()


# A table that the Linux build wrote, with names and percentages of either separator; the
# unit tests of the records file read the same file.
FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "champions",
                       "fixtures", "cyrillic-table.dat")


def rows_of(data):
    """The rows of a records file as (name, percentage text), each at its full width."""
    return [(data[r * RECORD_SIZE:r * RECORD_SIZE + 20].decode("cp1251"),
             data[r * RECORD_SIZE + 20:(r + 1) * RECORD_SIZE].decode("cp1251"))
            for r in range(ROWS)]


class TableOfTheLinuxBuild(ChampionsTestCase):
    with open(FIXTURE, "rb") as f:
        prepared = f.read()

    def test_is_saved_byte_for_byte_and_takes_a_cyrillic_name(self):
        # Viewed and confirmed, the table is written back as it was read.
        self.game.open_champions()
        self.press_ok(self.desktop.wait_for_window(CHAMPIONS_TITLE))
        self.assertEqual(self.records(), self.prepared)

        hits, prompt = self.finish_series()
        self.assertEqual(prompt.title, PROMPT_TITLE)  # place 10 of tab "20" holds 0,3333
        name = "Ёлкин Щукарь"  # Ё, ё and Щ: 0xA8, 0xB8 and 0xD9 in Windows-1251
        self.press_ok(self.answer_prompt(prompt, name))
        rows = rows_of(self.prepared)
        expected = dict(enumerate(rows))
        expected.update(ranked(rows[:10], name, percentage_text(hits)))
        self.assertEqual(self.records(), records_file(expected))
        self.assertIn(name.encode("cp1251"), self.records())


if __name__ == "__main__":
    gamecase.main()
