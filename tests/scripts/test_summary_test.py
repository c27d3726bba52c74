#!/usr/bin/env python3
"""The closing summary of the test command (scripts/test-summary.py) and the skip reasons
that scripts/ctest.sh prints for it (scripts/skip-reasons.py): read from small logs as ctest
writes them, and once through a real ctest run of a tiny project."""

import os
import re
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = os.path.join(HERE, "..", "..", "scripts")


def fixture(name):
    return os.path.join(HERE, name)


def run(*command, cwd=None):
    """The exit status and the output of a command."""
    done = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          encoding="utf-8", check=False)
    return done.returncode, done.stdout


def summary(*parts):
    """test-summary.py over parts given as (name, status, log, seconds)."""
    arguments = [str(field) for part in parts for field in part]
    return run(sys.executable, "-B", os.path.join(SCRIPTS, "test-summary.py"), *arguments)


class SummaryTest(unittest.TestCase):
    def test_skipped_tests_are_counted_apart_and_named_with_their_reasons(self):
        status, output = summary(("Windows", 8, fixture("ctest-windows.log"), 75))
        self.assertEqual(status, 1)
        self.assertEqual(output.splitlines(), [
            "",
            "Windows (1 min 15 s): 2 passed, 1 failed, 3 skipped:",
            "    Series.EndsAtTheLimit (Failed)",
            "    WindowsRecordsFileTest.WritingThroughALinkWritesItsTargetAndKeepsTheLink"
            " (skipped: the system makes no symbolic link here: error 1314)",
            "    WindowsRecordsFileTest.ALinkToNoFileIsRefusedAndStaysALink"
            " (skipped: the reason is not in the log)",
            "    Series.DisabledForNow (skipped: disabled, not run in this build)",
            "2 passed, 1 failed, 3 skipped",
        ])

    def test_the_last_line_counts_all_parts_alone_on_its_line(self):
        status, output = summary(("Linux", 0, fixture("ctest-linux.log"), 130),
                                 ("Windows", 8, fixture("ctest-windows.log"), 600),
                                 ("sanitized", 2, fixture("build-failed.log"), 61),
                                 ("again", 1, fixture("ctest-linux.log"), 5))
        self.assertEqual(status, 1)
        lines = output.splitlines()
        self.assertIn("Linux (2 min 10 s): 2 passed, 0 failed, 1 skipped:", lines)
        self.assertIn("    FullDisk.ASaveOntoAFullDriveSaysSo"
                      " (skipped: no small drive named (ctest mounts one))", lines)
        self.assertIn("sanitized (1 min 01 s): did not reach the end of its tests"
                      " (exit status 2); see above", lines)
        # A part whose tests all passed but whose command failed counts that failure.
        self.assertIn("again (0 min 05 s): 2 passed, 1 failed, 1 skipped:", lines)
        self.assertIn("    its command (exit status 1)", lines)
        self.assertRegex(lines[-1], r"^\d+ passed, \d+ failed, \d+ skipped$")
        self.assertEqual(lines[-1], "6 passed, 3 failed, 5 skipped")

    def test_a_clean_run_passes_and_says_so(self):
        status, output = summary(("Linux", 0, fixture("ctest-linux.log"), 1))
        self.assertEqual(status, 0)
        self.assertEqual(output.splitlines()[-1], "2 passed, 0 failed, 1 skipped")


class SkipReasonsTest(unittest.TestCase):
    def test_each_skipped_test_is_given_its_googletest_message_or_ctests_word(self):
        status, output = run(sys.executable, "-B", os.path.join(SCRIPTS, "skip-reasons.py"),
                             fixture("ctest-junit.xml"))
        self.assertEqual(status, 0)
        self.assertEqual(output.splitlines(), [
            "Why the skipped tests were skipped:",
            "    WindowsRecordsFileTest.ALinkToNoFileIsRefusedAndStaysALink:"
            " the system makes no symbolic link here: error 1314",
            "    Soak.ResidentMemoryStaysFlat: this system tells no resident memory",
            "    Series.SkipsSilently: no reason given",
            "    e2e_keyboard: no reason in its output (ctest: SKIP_RETURN_CODE=77)",
        ])

    def test_no_file_no_skip_says_nothing(self):
        with tempfile.TemporaryDirectory() as scratch:
            status, output = run(sys.executable, "-B", os.path.join(SCRIPTS, "skip-reasons.py"),
                                 os.path.join(scratch, "none.xml"))
        self.assertEqual((status, output), (0, ""))


# ctest itself, as scripts/ctest.sh runs it: what a GoogleTest case prints when it skips
# reaches the log, and the summary counts it.
PROJECT = textwrap.dedent("""\
    cmake_minimum_required(VERSION 3.21)
    project(skips NONE)
    enable_testing()
    add_test(NAME Plays.Well COMMAND sh -c "echo '[       OK ] Plays.Well (0 ms)'")
    add_test(NAME Plays.Badly COMMAND sh -c "echo 'x_test.cpp:3: Failure'; exit 1")
    add_test(NAME Plays.NowhereHere COMMAND sh -c
             "echo 'x_test.cpp:9: Skipped'; echo 'no room to play'; echo; echo '[  SKIPPED ] Plays.NowhereHere (0 ms)'")
    # As gtest_discover_tests marks every case.
    set_tests_properties(Plays.Well Plays.Badly Plays.NowhereHere PROPERTIES
                         SKIP_REGULAR_EXPRESSION "\\\\[  SKIPPED \\\\]")
    """)


class ThroughCtestTest(unittest.TestCase):
    def test_a_skip_and_its_reason_reach_the_summary(self):
        with tempfile.TemporaryDirectory() as scratch:
            with open(os.path.join(scratch, "CMakeLists.txt"), "w", encoding="utf-8") as out:
                out.write(PROJECT)
            build = os.path.join(scratch, "build")
            status, output = run("cmake", "-S", scratch, "-B", build)
            self.assertEqual(status, 0, output)
            status, output = run(os.path.join(SCRIPTS, "ctest.sh"), cwd=build)
            self.assertNotEqual(status, 0, output)
            self.assertIn("    Plays.NowhereHere: no room to play\n", output)
            log = os.path.join(scratch, "part.log")
            with open(log, "w", encoding="utf-8") as out:
                out.write(output)
            status, output = summary(("Linux", status, log, 3))
        self.assertEqual(status, 1)
        self.assertEqual(output.splitlines()[1:], [
            "Linux (0 min 03 s): 1 passed, 1 failed, 1 skipped:",
            "    Plays.Badly (Failed)",
            "    Plays.NowhereHere (skipped: no room to play)",
            "1 passed, 1 failed, 1 skipped",
        ])
        self.assertTrue(re.match(r"^\d+ passed, \d+ failed, \d+ skipped$",
                                 output.splitlines()[-1]))


if __name__ == "__main__":
    unittest.main()
