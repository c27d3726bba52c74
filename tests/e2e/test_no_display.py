"""Started where there is no display, the game says so in one clear line and ends."""

import os
import subprocess
import sys
import unittest

PROGRAM = None


class NoDisplay(unittest.TestCase):
    def run_without_display(self, **extra):
        env = {key: value for key, value in os.environ.items()
               if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        env.update(extra)
        return subprocess.run([PROGRAM], env=env, capture_output=True, timeout=30)

    def test_says_why_in_russian_and_english_and_ends_with_an_error_code(self):
        for extra in ({}, {"DISPLAY": ":9999"}):
            with self.subTest(**extra):
                result = self.run_without_display(**extra)
                self.assertEqual(result.returncode, 2)
                lines = result.stderr.decode("utf-8").strip().splitlines()
                self.assertTrue(lines[-1].startswith("Цветогад: "), lines[-1])
                self.assertIn("нет дисплея", lines[-1])
                self.assertIn("no display", lines[-1])


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv[1])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
