"""A test case that plays a fresh copy of the program on a private X server.

Run a test module as: python3 test_x.py <path of tsvetogad> <scratch directory> [unittest args]
The program is the Linux build, or the Windows build (tsvetogad.exe) to be played under
wine (program.py). Each test gets its own directory under the scratch directory as the program's current
directory. Set TSVETOGAD_E2E_SHOTS to a directory to get a copy of every saved
screenshot there too.
"""

import os
import shutil
import sys
import unittest

from game import Game
from program import program_for
import xsession
from xsession import Desktop, XServer

PROGRAM = None
SCRATCH = None


class GameTestCase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        os.makedirs(SCRATCH, exist_ok=True)
        cls.server = XServer(os.path.join(SCRATCH, cls.__name__ + ".xvfb.log"))
        cls.desktop = Desktop(cls.server.display, PROGRAM.is_popup)
        try:
            PROGRAM.open_display(cls.server.display)
        except BaseException:
            cls.server.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        PROGRAM.close_display()
        cls.server.stop()

    def setUp(self):
        self.directory = os.path.join(SCRATCH, self.id().split(".", 1)[-1])
        shutil.rmtree(self.directory, ignore_errors=True)
        os.makedirs(self.directory)
        self.prepare_directory()
        xsession.picture_on_timeout = self._picture_on_timeout
        self.addCleanup(setattr, xsession, "picture_on_timeout", None)
        self.game = Game(self.desktop, PROGRAM, self.directory)
        self.addCleanup(self.game.stop)
        # The last screen of every test, to see what went wrong where.
        self.addCleanup(lambda: self.desktop.shot().save_png(
            os.path.join(self.directory, "last-screen.png")))

    def _picture_on_timeout(self):
        pictures = [name for name in os.listdir(self.directory) if name.startswith("timeout-")]
        path = os.path.join(self.directory, "timeout-%d.png" % (len(pictures) + 1))
        self.desktop.shot().save_png(path)
        return path

    def prepare_directory(self):
        """Runs before the program starts in self.directory."""

    def save_shot(self, shot, name):
        path = os.path.join(self.directory, name + ".png")
        shot.save_png(path)
        copies = os.environ.get("TSVETOGAD_E2E_SHOTS")
        if copies:
            os.makedirs(copies, exist_ok=True)
            shutil.copy(path, os.path.join(copies, name + ".png"))


def main():
    global PROGRAM, SCRATCH
    if len(sys.argv) < 3:
        sys.exit("usage: %s <tsvetogad program> <scratch directory> [unittest arguments]"
                 % sys.argv[0])
    SCRATCH = os.path.abspath(sys.argv[2])
    PROGRAM = program_for(os.path.abspath(sys.argv[1]), SCRATCH)
    unittest.main(module="__main__", argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
