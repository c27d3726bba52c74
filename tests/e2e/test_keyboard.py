"""The tests' keyboard sends what a Russian player's keyboard sends: every event of a key,
modifiers included, carries the group that is locked, so that a program reading a run of
events late still reads each letter in the layout it was typed in. Read back by xev."""

import os
import re
import subprocess
import sys
import time
import unittest

from xsession import Desktop, XServer, wait_until
from keyboard import LATIN_GROUP, RUSSIAN_GROUP

EVENT = re.compile(r"^(KeyPress|KeyRelease) event.*?state (0x[0-9a-f]+), keycode \d+ "
                   r"\(keysym 0x[0-9a-f]+, (\w+)\).*?XLookupString gives \d+ bytes: "
                   r"(?:\(([0-9a-f ]+)\))?", re.S | re.M)


class Keyboard(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = XServer(os.path.join(SCRATCH, "keyboard.xvfb.log"))
        cls.desktop = Desktop(cls.server.display)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def events_of(self, act):
        """(press or release, group, keysym name, text) of each key event that act sends."""
        xev = subprocess.Popen(["xev", "-event", "keyboard", "-name", "keyboard probe"],
                               env=self.desktop.env, stdout=subprocess.PIPE)
        try:
            probe = wait_until(lambda: next(iter(self.desktop.windows_titled("keyboard probe")),
                                            None), "the probe window")
            self.desktop.focus(probe)
            act()
            time.sleep(0.5)  # xev writes each event as it reads it
        finally:
            xev.terminate()
        output = xev.communicate(timeout=10)[0].decode("utf-8")
        return [(kind, (int(state, 16) >> 13) & 3, name,
                 bytes.fromhex(text or "").decode("utf-8"))
                for kind, state, name, text in EVENT.findall(output)]

    def test_every_event_of_a_key_carries_the_russian_group(self):
        events = self.events_of(lambda: self.desktop.key(
            "alt+Cyrillic_ef", "Return", "1", "shift+1", "KP_1", "Escape"))
        self.assertEqual([name for kind, _, name, _ in events if kind == "KeyPress"],
                         ["Alt_L", "Cyrillic_ef", "Return", "1", "Shift_L", "exclam", "KP_1",
                          "Escape"])
        self.assertEqual({group for _, group, _, _ in events}, {RUSSIAN_GROUP})

    def test_a_typed_name_reads_back_letter_for_letter(self):
        name = "Пётр Ёлкин-2"
        events = self.events_of(lambda: self.desktop.type_text(name))
        self.assertEqual({group for _, group, _, _ in events}, {RUSSIAN_GROUP})
        typed = "".join(text for kind, _, key, text in events
                        if kind == "KeyPress" and key != "Shift_L")
        self.assertEqual(typed, name)

    def test_a_latin_letter_is_pressed_with_the_latin_group_for_the_whole_stroke(self):
        events = self.events_of(lambda: self.desktop.key("ctrl+a", "Cyrillic_ef"))
        self.assertEqual([(kind, group, name) for kind, group, name, _ in events], [
            ("KeyPress", LATIN_GROUP, "Control_L"), ("KeyPress", LATIN_GROUP, "a"),
            ("KeyRelease", LATIN_GROUP, "a"), ("KeyRelease", LATIN_GROUP, "Control_L"),
            ("KeyPress", RUSSIAN_GROUP, "Cyrillic_ef"),
            ("KeyRelease", RUSSIAN_GROUP, "Cyrillic_ef")])


SCRATCH = None

if __name__ == "__main__":
    # The program's path is not needed: only the keyboard is played here.
    SCRATCH = os.path.abspath(sys.argv[2])
    os.makedirs(SCRATCH, exist_ok=True)
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
