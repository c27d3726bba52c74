"""A blind player's game on Windows: what an MSAA screen reader is told while the game is
played by keyboard alone.

Readers for classic Win32 programs (NVDA, Narrator) speak a name or description change of
the object that has the focus, and while the player guesses that is the main window itself.
The reader here is the tests' own (readerwatch.c), run under wine beside the game; it writes
down every focus, name and description change as a reader reads it. The display time is 0,
so each guess leaves its colour on the square and what the reader must hear is known.
"""

import os
import subprocess

import gamecase
import wine as winelib
from game import BLACK, CHAMPIONS_TITLE, PROMPT_TITLE, RED, percentage_text
from test_champions import records_file
from xsession import die_with_parent, wait_until

WATCHER_SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "readerwatch.c")


class Heard:
    def __init__(self, line):
        fields = line.split("\t")
        fields += [""] * (8 - len(fields))
        self.event, focused, self.name, self.description, self.window, self.object, \
            self.child, self.value = fields[:8]
        self.focused = focused == "1"
        # The object the event is of, as a reader compares it with its focus object.
        self.place = (self.window, self.object, self.child)

    def __repr__(self):
        return "%s%s %r %r at %s" % (self.event, "*" if self.focused else "", self.name,
                                     self.description, ",".join(self.place))


class MsaaReaderTestCase(gamecase.GameTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.watcher = os.path.join(gamecase.SCRATCH, "readerwatch.exe")
        winelib.cross_compile(WATCHER_SOURCE, cls.watcher, "ole32", "oleaut32", "uuid", "oleacc")

    def setUp(self):
        self.heard_path = os.path.join(gamecase.SCRATCH, self.id().rsplit(".", 1)[-1] + ".heard")
        self._heard_file = open(self.heard_path, "wb")
        program = gamecase.PROGRAM
        self._watch = subprocess.Popen(
            [winelib.LOADER, self.watcher], env=dict(self.desktop.env,
                                                     **program.wine.environment(program.display)),
            stdin=subprocess.DEVNULL, stdout=self._heard_file, stderr=subprocess.DEVNULL,
            preexec_fn=die_with_parent)
        self.addCleanup(self._stop_watching)
        wait_until(lambda: self._lines()[:1] == ["ready"], "the reader's hook")
        super().setUp()

    def _stop_watching(self):
        if self._watch.poll() is None:
            self._watch.kill()
            self._watch.wait()
        self._heard_file.close()

    def _lines(self):
        with open(self.heard_path, "rb") as f:
            return f.read().decode("utf-8", errors="replace").splitlines()

    def heard(self):
        return [Heard(line) for line in self._lines()[1:]]

    def wait_to_hear_at_the_focus(self, condition, what, after=0):
        """The index of a focus event, or a description change of the object that last had the
        focus, of a focused window, that meets condition, heard from after on."""
        def found():
            focus = None
            for index, heard in enumerate(self.heard()):
                if heard.event == "focus":
                    focus = heard
                if index >= after and heard.focused and condition(heard) and (
                        heard.event == "focus" or heard.event == "description" and focus and
                        heard.place == focus.place):
                    return index + 1
            return None
        return wait_until(found, lambda: "the reader to hear %s; it heard: %r" % (
            what, self.heard()[after:])) - 1

    def wait_to_hear(self, condition, what, after=0):
        def found():
            for index, heard in enumerate(self.heard()[after:], after):
                if condition(heard):
                    return index + 1
            return None
        return wait_until(found, lambda: "the reader to hear %s; it heard: %r" % (
            what, self.heard()[after:])) - 1


class Guesses(MsaaReaderTestCase):
    def test_each_guess_changes_the_focused_windows_description_to_its_colour_and_counters(self):
        self.game.configure(seconds=0)
        hits = 0
        separator = self.game.program.decimal_separator
        for total in (1, 2, 3):
            mark = len(self.heard())
            self.game.press("1")
            index = self.wait_to_hear(
                lambda h: h.event == "description" and "Попыток %d," % total in h.description,
                "guess %d" % total, mark)
            heard = self.heard()[index]
            colour = self.game.wait_for_square({RED, BLACK}, "the guessed colour")
            hits += colour == RED
            right = colour == RED
            self.assertTrue(heard.focused, heard)
            self.assertEqual(heard.name, "Цветогад")
            self.assertEqual(heard.description, "%s, %s. Попыток %d, верных %d, %s %%." % (
                "Красный" if right else "Чёрный", "верно" if right else "неверно", total, hits,
                percentage_text(hits, total, separator)))


class FinishedSeries(MsaaReaderTestCase):
    def test_the_name_prompt_is_read_with_the_last_guess_and_the_result_of_a_series_of_20(self):
        self.game.configure(seconds=0, limit=20)
        hits = self.game.play_counted(19)
        mark = len(self.heard())
        self.game.press("1")
        prompt = self.game.wait_for_one_of(PROMPT_TITLE)
        self.assertEqual(prompt.title, PROMPT_TITLE)  # an empty table takes any result
        index = self.wait_to_hear_at_the_focus(
            lambda h: "Серия окончена:" in h.description, "the series' result", mark)
        told = self.heard()[index].description
        self.assertIn("Попыток 20,", told)
        hits += told.startswith("Красный")
        result = "Серия окончена: %s %%, место 1." % percentage_text(
            hits, 20, self.game.program.decimal_separator)
        self.assertTrue(told.endswith(result), "%r ends %r" % (told, result))
        self.desktop.focus(prompt)
        self.desktop.key("Escape")
        self.desktop.wait_until_gone(prompt)


class Settings(MsaaReaderTestCase):
    def test_the_seconds_box_is_read_with_its_value_when_it_gets_the_focus(self):
        mark = len(self.heard())
        dialog = self.game.open_settings()
        index = self.wait_to_hear(
            lambda h: h.event == "focus" and h.focused and "Время показа в сек." in h.name,
            "the seconds box", mark)
        self.assertEqual(self.heard()[index].value, "3")
        self.desktop.focus(dialog)
        self.desktop.key("Escape")
        self.desktop.wait_until_gone(dialog)


class Champions(MsaaReaderTestCase):
    def prepare_directory(self):
        table = {0: ("Вася", "55"), 1: ("Петя", "40"), 10: ("Маша", "90")}
        with open(os.path.join(self.directory, "BestRes.dat"), "wb") as f:
            f.write(records_file(table))

    def told_to_the_focus(self, told, child, after):
        """Whether description changes to told were heard from after on both of the object that
        last had the focus and of the child child of its window, each of a focused window."""
        heard = self.heard()
        focuses = [h for h in heard if h.event == "focus"]
        if not focuses:
            return False
        focus = focuses[-1]
        places = [h.place for h in heard[after:]
                  if h.event == "description" and h.description == told and h.focused]
        return focus.place in places and (focus.window, "-4", str(child)) in places

    def test_the_table_is_read_as_it_opens_place_by_place_and_after_a_change_of_tab(self):
        # Windows reports a focused tab control's focus on its current tab (child id tab + 1),
        # and NVDA speaks a description change only of that object; wine reports it on the
        # control itself. Each text must be told of both, and read back from either.
        mark = len(self.heard())
        self.game.open_champions()
        champions = self.desktop.wait_for_window(CHAMPIONS_TITLE)
        self.wait_to_hear_at_the_focus(
            lambda h: h.description == "Таблица 20. Место 1: Вася, 55 %. Место 2: Петя, 40 %.",
            "the table of tab 20 as the window opens", mark)
        self.desktop.focus(champions)
        for key, tab, told in (("Down", 0, "Место 1: Вася, 55 %."),
                               ("Down", 0, "Место 2: Петя, 40 %."),
                               ("Right", 1, "Таблица 50. Место 1: Маша, 90 %.")):
            mark = len(self.heard())
            self.desktop.key(key)
            wait_until(lambda: self.told_to_the_focus(told, tab + 1, mark), lambda: (
                "the reader to hear %r of the focused control and of its tab %d; it heard: %r" % (
                    told, tab + 1, self.heard()[mark:])))
        self.desktop.key("Return")  # "Хорошо"
        self.desktop.wait_until_gone(champions)


if __name__ == "__main__":
    gamecase.main()
