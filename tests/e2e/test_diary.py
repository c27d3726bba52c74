"""«Дневник»: two short series played, the program ended by its menu, started again: the
diary beside the table holds one line for each series, and its window shows the share of
hits over every attempt played."""

import os

import gamecase
from game import MAIN_TITLE, Game, px
from ratechart import rate_at_the_right
from xsession import TIMEOUT, wait_until

DIARY_TITLE = "Дневник"
DIARY_CLIENT_SIZE = (px(9840), px(8610))
# The picture in the diary window's client area, in twips.
PICTURE = (120, 3510, 4440, 4410)
HEADER = ("\ufeffДата и время;Режим;Ограничение;Время показа (с);Попыток;Угадано;"
          "Продолжение серии от")


class Diary(gamecase.GameTestCase):
    def diary_lines(self):
        with open(os.path.join(self.directory, "Дневник.csv"), "rb") as diary:
            text = diary.read().decode("utf-8")
        self.assertTrue(text.endswith("\r\n"))
        return text[:-2].split("\r\n")

    def test_two_series_add_up_after_a_new_start(self):
        self.game.configure(seconds=0)
        first = self.game.play_counted(5)
        self.game.new_series()
        second = self.game.play_counted(7)
        self.game.choose("Cyrillic_ef", "Cyrillic_ha")  # Файл > Выход
        self.game.process.wait(timeout=TIMEOUT)
        wait_until(lambda: not self.desktop.windows_titled(MAIN_TITLE), "the program to end")

        lines = self.diary_lines()
        self.assertEqual(lines[0], HEADER)
        self.assertEqual([line.split(";", 1)[1] for line in lines[1:]],
                         ["Будущее;0;0;5;%d;" % first, "Будущее;0;0;7;%d;" % second])

        again = Game(self.desktop, gamecase.PROGRAM, self.directory,
                     log_directory=os.path.join(self.directory, os.pardir))
        self.addCleanup(again.stop)
        again.choose("Cyrillic_ef", "Cyrillic_de")  # Файл > Дневник
        window = self.desktop.wait_for_window(DIARY_TITLE)

        # The red line ends at the right edge of the plot, at the share of all hits.
        shown, shot = rate_at_the_right(again, window, DIARY_CLIENT_SIZE, PICTURE)
        self.save_shot(shot, "diary-window")
        self.assertAlmostEqual(shown, (first + second) * 100 / 12, delta=3)

        self.desktop.focus(window)
        self.desktop.key("Escape")
        self.desktop.wait_until_gone(window)
        again.settle()  # the main window takes input again
        self.assertEqual(len(self.diary_lines()), 3, "opening the diary wrote nothing")


if __name__ == "__main__":
    gamecase.main()
