"""Under a window manager: the windows are centred frame and all, and the name prompt is
wide enough for its title."""

import re
import subprocess

import gamecase
from game import PROMPT_TITLE
from xsession import TIMEOUT, die_with_parent, wait_until


def frame_extents(desktop, window):
    """Left, right, top and bottom of the frame that the window manager put around window."""
    def read():
        text = desktop._run("xprop", "-id", str(window.id), "_NET_FRAME_EXTENTS")
        found = re.search(r"= (\d+), (\d+), (\d+), (\d+)", text)
        return tuple(int(n) for n in found.groups()) if found else None
    return wait_until(read, "the frame extents of %r" % window)


class UnderAWindowManager(gamecase.GameTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.log = open(gamecase.SCRATCH + "/openbox.log", "wb")
        cls.manager = subprocess.Popen(["openbox", "--sm-disable"], env=cls.desktop.env,
                                       stdout=cls.log, stderr=subprocess.STDOUT,
                                       preexec_fn=die_with_parent)
        wait_until(lambda: "window id" in cls.desktop._run("xprop", "-root",
                                                           "_NET_SUPPORTING_WM_CHECK"),
                   "the window manager to start")

    @classmethod
    def tearDownClass(cls):
        cls.manager.terminate()
        cls.manager.wait(timeout=TIMEOUT)
        cls.log.close()
        super().tearDownClass()

    def assert_centred(self, window):
        left, right, top, bottom = frame_extents(self.desktop, window)
        self.assertGreater(top, 0, "the window manager gave the window a title bar")
        width, height = self.desktop.screen_size()

        def centred():
            placed = next((w for w in self.desktop.visible_windows() if w.id == window.id), None)
            if placed is None:
                return None
            outer_left, outer_top = placed.x - left, placed.y - top
            outer_width = placed.width + left + right
            outer_height = placed.height + top + bottom
            off = (abs(outer_left + outer_width / 2 - width / 2),
                   abs(outer_top + outer_height / 2 - height / 2))
            return off if max(off) <= 1.5 else None
        wait_until(centred, "%r to be centred with its frame" % window)

    def test_the_main_window_and_the_settings_dialog_are_centred_with_their_frames(self):
        self.assert_centred(self.game.main)
        dialog = self.game.open_settings()
        self.assert_centred(dialog)

    def test_the_name_prompt_shows_its_title_whole(self):
        self.game.configure(limit=20)
        self.game.press(*["1"] * 20)
        prompt = self.desktop.wait_for_window(PROMPT_TITLE)
        self.assert_centred(prompt)
        # As wide as the classic input box, 6000 twips: its title and prompt have room.
        self.assertGreaterEqual(prompt.width, 400)
        self.save_shot(self.game.window_shot(prompt), "name-prompt-framed")


if __name__ == "__main__":
    gamecase.main()
